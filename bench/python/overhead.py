"""Overhead of the Python path over `fluvio run` for the built-in example.

Usage: PYTHONPATH=<build>/python /usr/bin/python3 bench/python/overhead.py [repetitions]

Times, as medians of the repetitions: the fluvio process (wall clock from start to exit, and the set-up and
run phases it reports with --timings), and in Python loading the example, running it, reading every
time series into DataFrames and writing the same files as fluvio run, both repeated in one interpreter
(warm) and once in each of fresh interpreters (cold, as the fluvio process runs).
"""

import pathlib
import re
import statistics
import subprocess
import sys
import tempfile
import time

import fluvio


def median_seconds(action, repetitions):
    times = []
    for _ in range(repetitions):
        begin = time.perf_counter()
        action()
        times.append(time.perf_counter() - begin)
    return statistics.median(times)


def host_phases(tool, out):
    text = subprocess.run(
        [tool, "run", "--out", out, "--no-progress", "--timings"], check=True, capture_output=True, text=True
    ).stdout
    found = re.search(r"Aufbau ([0-9.]+), Lauf ([0-9.]+)", text)
    return float(found.group(1)), float(found.group(2))


COLD = """
import time
begin = time.perf_counter()
import fluvio
imported = time.perf_counter()
fluvio.example().run(progress=False)
print(imported - begin, time.perf_counter() - imported)
"""


def cold_run(repetitions):
    """Import time and the first example() + run() of fresh interpreters [s], medians."""
    pairs = []
    for _ in range(repetitions):
        text = subprocess.run([sys.executable, "-c", COLD], check=True, capture_output=True, text=True).stdout
        pairs.append([float(v) for v in text.split()])
    return statistics.median(p[0] for p in pairs), statistics.median(p[1] for p in pairs)


def main():
    repetitions = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    tool = pathlib.Path(fluvio.__file__).resolve().parents[2] / "tools" / "fluvio" / "fluvio"
    text = fluvio.example().to_json()
    net = fluvio.loads(text)
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp)
        # The two paths take turns, so that a change of the machine's load falls on both alike.
        process, phases, python_run = [], [], []
        for _ in range(repetitions):
            process.append(
                median_seconds(
                    lambda: subprocess.run(
                        [tool, "run", "--out", out / "host", "--no-progress"], check=True, capture_output=True
                    ),
                    1,
                )
            )
            phases.append(host_phases(tool, out / "host"))
            python_run.append(median_seconds(lambda: net.run(progress=False), 1))
        process = statistics.median(process)
        setup = statistics.median(p[0] for p in phases)
        run = statistics.median(p[1] for p in phases)
        python_run = statistics.median(python_run)
        load = median_seconds(lambda: fluvio.loads(text), repetitions)
        result = net.run(progress=False)
        frames = median_seconds(
            lambda: [result.series(c) for c in ("Wasserspiegel", "Durchfluss", "Volumen", "Geschwindigkeit", "Auslastung")],
            repetitions,
        )
        cold_import, cold = cold_run(repetitions)
        everything = median_seconds(lambda: fluvio.loads(text).run(progress=False).write(out / "python"), repetitions)
    print(f"repetitions                          {repetitions}")
    print(f"fluvio run, whole process            {process * 1e3:8.1f} ms")
    print(f"fluvio run, set-up + run phases      {(setup + run) * 1e3:8.1f} ms  (set-up {setup * 1e3:.1f}, run {run * 1e3:.1f})")
    print(f"Python loads(text)                   {load * 1e3:8.1f} ms")
    print(f"Python Network.run                   {python_run * 1e3:8.1f} ms  ({(python_run / (setup + run) - 1) * 100:+.1f} % over the phases)")
    print(f"Python first run in a fresh process  {cold * 1e3:8.1f} ms  ({(cold / (setup + run) - 1) * 100:+.1f} % over the phases; import {cold_import * 1e3:.0f} ms)")
    print(f"Python five DataFrames of the run    {frames * 1e3:8.1f} ms")
    print(f"Python loads + run + write files     {everything * 1e3:8.1f} ms  ({(everything / process - 1) * 100:+.1f} % over the process)")


if __name__ == "__main__":
    main()
