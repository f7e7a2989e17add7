"""Bad input from Python raises a clear exception and leaves the network as it was."""

import pytest

import fluvio


def unknown_pipe_node(net):
    net.set("R01", "SchachtUnten", "S99")


BAD_CALLS = [
    # (what, call, exception, words the message must contain)
    ("a number as network", lambda net: fluvio.load(123), TypeError, "path"),
    ("a missing file", lambda net: fluvio.load("/nonexistent/net.json"), FileNotFoundError, "net.json"),
    ("broken JSON", lambda net: fluvio.loads('{"Schacht": ['), fluvio.NetworkError, "not valid JSON"),
    ("a key twice", lambda net: fluvio.loads('{"Bezeichnung": "a", "Bezeichnung": "b"}'), fluvio.NetworkError, "twice"),
    ("a list as network", lambda net: fluvio.Network([1, 2]), TypeError, "dict"),
    ("an unknown field", lambda net: net.set("R01", "Rauhigkeit", 0.1), fluvio.NetworkError, "Rohr R01"),
    ("a text for a number", lambda net: net.set("R01", "Laenge", "lang"), fluvio.NetworkError, "Laenge must be a number"),
    ("NaN", lambda net: net.set("R01", "Laenge", float("nan")), fluvio.NetworkError, "NaN"),
    ("an object as value", lambda net: net.set("R01", "Laenge", object()), TypeError, "object"),
    ("an unknown element", lambda net: net.set("R99", "Laenge", 10.0), KeyError, "R99"),
    ("a name that is no text", lambda net: net.set(1, "Laenge", 10.0), TypeError, "str"),
    ("an unknown inflow kind", lambda net: net.set_inflow("S01", "Regen", 1.0), KeyError, "Regen"),
    ("an inflow on no node", lambda net: net.set_inflow("X1", "ExternerZufluss", 1.0), fluvio.NetworkError, "X1"),
    ("a factor that is no number", lambda net: net.scale_storm("2"), TypeError, "factor"),
    ("a report interval of 0", lambda net: net.run(progress=False, report_interval=0), fluvio.NetworkError, "0.01"),
    ("a stop that is no function", lambda net: net.run(progress=False, stop=3), TypeError, "stop"),
    ("an output that cannot be written", lambda net: net.run(progress=False).write("/proc/fluvio"), fluvio.OutputError, "cannot"),
    ("a pipe to no node", lambda net: unknown_pipe_node(net) or net.run(progress=False), fluvio.RunRefused, "S99"),
]


@pytest.mark.parametrize("what, call, error, words", BAD_CALLS, ids=[c[0] for c in BAD_CALLS])
def test_bad_input_raises_and_changes_nothing(what, call, error, words):
    net = fluvio.example()
    before = net.to_json()
    with pytest.raises(error, match=None) as raised:
        call(net)
    assert words in str(raised.value)
    if error is not fluvio.RunRefused:
        assert net.to_json() == before


def test_a_refused_run_carries_the_engine_messages():
    net = fluvio.example()
    net.set("R01", "SchachtUnten", "S99")
    with pytest.raises(fluvio.RunRefused) as refused:
        net.run(progress=False)
    result = refused.value.result
    assert result.status == "refused"
    assert any(m.level == 0 and "S99" in m.text for m in result.messages)
    assert isinstance(refused.value, fluvio.EngineError)
