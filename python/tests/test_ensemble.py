"""Ensembles: the same table wherever and in whichever order the scenarios ran; a failing one is a row."""

import pandas as pd
import pytest

import fluvio
from fluvio import ensemble

SCENARIOS = [
    {"name": "Bemessung"},
    {"name": "Regen x0.5", "storm": 0.5},
    {"name": "Regen x1.5", "storm": 1.5},
    {"name": "Regen x2", "storm": 2.0},
    {"name": "rau", "fields": {name: {"Rauigkeitsbeiwert": 4.0} for name in ("R20", "R25", "R30")}},
    {"name": "Blockregen", "hydrographs": {"Modellregen": [[0, 0.0], [900, 0.0], [900, 0.02], [2700, 0.02], [2700, 0.0]]}},
    {"name": "variabel", "options": {"VariablerZeitschritt": True, "SimulationZeitschritt": 5}},
    {"name": "falsch", "fields": {"R10": {"Rauhigkeit": 0.1}}},
]


@pytest.fixture(scope="module")
def network():
    net = fluvio.example()
    assert "Modellregen" in net.hydrographs
    return net


@pytest.fixture(scope="module")
def one_after_the_other(network):
    return ensemble.run(network, SCENARIOS, workers=1)


def test_rows_show_the_scenarios_and_the_failing_one(one_after_the_other):
    table = one_after_the_other
    assert list(table.index) == [s["name"] for s in SCENARIOS]
    assert (table.drop("falsch")["status"] == "completed").all()
    failed = table.loc["falsch"]
    assert failed["status"] == "failed" and "Rauhigkeit" in failed["error"]
    assert pd.isna(failed["Volumenfehler"])
    volume = table["Oberflaechenzuflussvolumen"]
    assert volume["Regen x0.5"] < volume["Bemessung"] < volume["Regen x1.5"] < volume["Regen x2"]
    assert table.loc["Regen x2", "MaximalerAbfluss A1"] > table.loc["Bemessung", "MaximalerAbfluss A1"]
    assert table.loc["variabel", "AnzahlZeitschritte"] < table.loc["Bemessung", "AnzahlZeitschritte"]
    assert table.loc["Bemessung", "Volumenfehler"] == fluvio.example().run(progress=False).balance["Volumenfehler"]


def test_threads_give_the_same_table_in_any_order(network, one_after_the_other):
    reversed_order = ensemble.run(network, SCENARIOS[::-1], workers=4)
    pd.testing.assert_frame_equal(reversed_order.loc[one_after_the_other.index], one_after_the_other, check_exact=True)


def test_a_local_dask_cluster_gives_the_same_table(network, one_after_the_other):
    distributed = pytest.importorskip("distributed")
    with distributed.LocalCluster(
        n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1", dashboard_address=None
    ) as cluster, distributed.Client(cluster) as client:
        table = ensemble.run(network, SCENARIOS[::-1], client=client)
        peaks = ensemble.run(network, SCENARIOS[:3], client=client, summary=lambda r: {"peak": r.flows["R30"].max()})
    pd.testing.assert_frame_equal(table.loc[one_after_the_other.index], one_after_the_other, check_exact=True)
    assert peaks.loc["Regen x0.5", "peak"] < peaks.loc["Bemessung", "peak"] < peaks.loc["Regen x1.5", "peak"]


def test_malformed_scenarios_are_refused_before_any_run(network):
    with pytest.raises(TypeError, match="unknown scenario keys"):
        ensemble.run(network, [{"name": "a", "sturm": 2.0}])
    with pytest.raises(ValueError, match="unique"):
        ensemble.run(network, [{"name": "a"}, {"name": "a"}])
