"""Throughput of ensembles: 32 scenarios of the built-in example (storms scaled 0.5 to 2.05) on 1, 2 and 4
local Dask workers (processes of one thread each, on loopback) and on 1, 2 and 4 threads of this process.

Usage: PYTHONPATH=<build>/python /usr/bin/python3 bench/python/ensemble_throughput.py [scenarios]
"""

import os
import sys
import time

import distributed

import fluvio
from fluvio import ensemble


def timed(action):
    begin = time.perf_counter()
    table = action()
    return time.perf_counter() - begin, table


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 32
    net = fluvio.example()
    scenarios = [{"name": f"x{0.5 + 0.05 * i:.2f}", "storm": 0.5 + 0.05 * i} for i in range(count)]
    print(f"{count} scenarios of the built-in example; {os.cpu_count()} processors, load {os.getloadavg()[0]:.1f}")
    reference = None
    for workers in (1, 2, 4):
        seconds, table = timed(lambda: ensemble.run(net, scenarios, workers=workers))
        reference = table if reference is None else reference
        assert table.equals(reference)
        print(f"threads      {workers}: {seconds:6.2f} s  {count / seconds:6.1f} scenarios/s")
    for workers in (1, 2, 4):
        with distributed.LocalCluster(
            n_workers=workers, threads_per_worker=1, processes=True, host="127.0.0.1", dashboard_address=None
        ) as cluster, distributed.Client(cluster) as client:
            ensemble.run(net, scenarios[:workers], client=client)  # workers import the package
            seconds, table = timed(lambda: ensemble.run(net, scenarios, client=client))
        assert table.equals(reference)
        print(f"dask workers {workers}: {seconds:6.2f} s  {count / seconds:6.1f} scenarios/s")


if __name__ == "__main__":
    main()
