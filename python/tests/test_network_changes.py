"""Changes from Python reach the engine: fields by element and field name, inflows, storms and options."""

import math

import pytest

import fluvio


def peak(result, link="R30"):
    return result.flows[link].max()


CHANGES = [
    # (what is changed, how, what the run shows)
    (
        "roughness of every pipe",
        lambda net: net.update({name: {"Rauigkeitsbeiwert": 6.0} for kind, name in net.elements("Rohr")}),
        lambda base, res: peak(res) < peak(base),
    ),
    (
        "storm scaled",
        lambda net: net.scale_storm(2.0),
        lambda base, res: math.isclose(
            res.balance["Oberflaechenzuflussvolumen"], 2.0 * base.balance["Oberflaechenzuflussvolumen"], rel_tol=1e-12
        ),
    ),
    (
        "storm replaced by a dry hydrograph",
        lambda net: net.set_hydrograph(net.hydrographs[0], [[0, 0.0]]),
        lambda base, res: res.balance["Oberflaechenzuflussvolumen"] == 0.0 and peak(res) < 0.01,
    ),
    (
        "external inflow on one node",
        lambda net: net.set_inflow("S01", "ExternerZufluss", 0.05),
        # the period of three hours, give or take the one 2 s step the balance books at its ends
        lambda base, res: abs(res.balance["ExternerZufluss"] - 0.05 * 3 * 3600) <= 0.05 * 2.0 + 1e-9,
    ),
    (
        "shorter period",
        lambda net: net.set_option("SimulationEnde", "2024-06-01T01:00:00"),
        lambda base, res: res.balance["AnzahlZeitschritte"] == base.balance["AnzahlZeitschritte"] / 3
        and str(res.times[-1]) == "2024-06-01 01:00:00",
    ),
    (
        "report interval",
        lambda net: net.set_option("Berichtsintervall", 600),
        lambda base, res: len(res.seconds) == 19 and res.flows.iloc[-1].equals(base.flows.iloc[-1]),
    ),
]


@pytest.mark.parametrize("what, change, shows", CHANGES, ids=[c[0] for c in CHANGES])
def test_change_shows_in_the_run(example_run, what, change, shows):
    net = fluvio.example()
    change(net)
    assert shows(example_run, net.run(progress=False))


def test_get_reads_what_set_wrote_and_the_original_stays():
    base = fluvio.example()
    net = base.copy()
    net.set("R05", "Rauigkeitsbeiwert", 0.75)
    net.set("ParametersatzFluvio", "MaxEinstauiterationen", 9)
    assert net.get("R05", "Rauigkeitsbeiwert") == 0.75
    assert net.get("ParametersatzFluvio", "MaxEinstauiterationen") == 9
    assert base.get("R05", "Rauigkeitsbeiwert") != 0.75
    net.set("S03", "Anfangswasserstand", None)
    assert net.get("S03", "Anfangswasserstand") is None


def test_a_dict_and_json_text_load_the_same_network():
    net = fluvio.example()
    from_dict = fluvio.Network(net.to_dict())
    from_text = fluvio.loads(net.to_json())
    assert from_dict.data == from_text.data == net.data
