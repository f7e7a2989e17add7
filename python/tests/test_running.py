"""Running from Python: stopping, the interpreter lock, the progress bar and the Dataset."""

import _thread
import signal
import threading
import time

import numpy as np
import pytest

import fluvio


def test_a_stopped_run_returns_the_results_and_balance_so_far(example_run):
    result = fluvio.example().run(progress=False, stop=lambda p: p.simulated >= 3600.0)
    assert result.status == "stopped"
    # the engine stops within the step that reached an hour (2 s steps)
    assert 1799 <= result.balance["AnzahlZeitschritte"] <= 1800
    assert result.seconds[-1] == 3600.0
    # the rows so far are the rows of the full run
    rows = len(result.seconds)
    assert np.array_equal(result.flows.to_numpy(), example_run.flows.to_numpy()[:rows])
    assert 0.0 < result.balance["Gesamtabflussvolumen"] < example_run.balance["Gesamtabflussvolumen"]
    assert result.summary["Rohr"]["MaximalerDurchfluss"].max() > 0.0


def test_an_event_stops_the_run():
    event = threading.Event()
    event.set()
    result = fluvio.example().run(progress=False, stop=event)
    assert result.status == "stopped" and result.balance["AnzahlZeitschritte"] < 100


def test_an_exception_in_the_stop_function_ends_the_run_and_is_raised():
    def stop(progress):
        if progress.step == 10:
            raise ValueError("enough")
        return False

    with pytest.raises(ValueError, match="enough"):
        fluvio.example().run(progress=False, stop=stop)
    assert fluvio.example().run(progress=False).completed


def test_ctrl_c_stops_the_engine_and_raises_keyboard_interrupt():
    net = fluvio.example()
    # twenty days, which take many seconds to route; the interrupt comes after a fifth of a second
    net.set_option("SimulationEnde", "2024-06-21T00:00:00")
    # a process started in the background may inherit SIGINT ignored, which would make the interrupt a no-op
    previous = signal.signal(signal.SIGINT, signal.default_int_handler)
    try:
        threading.Timer(0.2, _thread.interrupt_main).start()
        begin = time.monotonic()
        with pytest.raises(KeyboardInterrupt):
            net.run(progress=False)
        assert time.monotonic() - begin < 5.0
    finally:
        signal.signal(signal.SIGINT, previous)
    assert fluvio.example().run(progress=False).completed


def test_the_engine_runs_without_the_interpreter_lock():
    net = fluvio.example()
    net.set_option("SimulationEnde", "2024-06-01T12:00:00")
    runner = threading.Thread(target=net.run, kwargs={"progress": False})
    counted = 0
    runner.start()
    while runner.is_alive():
        counted += 1
    runner.join()
    # Held through the run, the lock would leave this loop a few thousand turns at most.
    assert counted > 200000


def test_the_progress_bar_shows_the_run(capsys):
    fluvio.example().run(progress=True)
    shown = capsys.readouterr().err
    assert "Lauf" in shown and "10800/10800" in shown


def test_the_dataset_holds_every_series_and_writes_netcdf(example_run, tmp_path):
    xr = pytest.importorskip("xarray")
    data = example_run.to_xarray()
    assert data["Durchfluss"].dims == ("time", "element")
    assert np.array_equal(data["Durchfluss"].sel(element="R30").values, example_run.flows["R30"].to_numpy())
    assert np.array_equal(data["Wasserspiegel"].sel(element="A1").values, example_run.levels["A1"].to_numpy())
    assert np.isnan(data["Durchfluss"].sel(element="S01").values).all()
    assert data["Durchfluss"].attrs["units"] == "m3/s"
    data.to_netcdf(tmp_path / "run.nc")
    with xr.open_dataset(tmp_path / "run.nc") as back:
        assert back.equals(data)
