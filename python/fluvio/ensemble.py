"""One network under many scenarios, run on the local machine's cores or on a Dask cluster.

    from fluvio import ensemble
    scenarios = [{"name": f"storm x{f}", "storm": f} for f in (0.5, 1.0, 1.5, 2.0)]
    table = ensemble.run(fluvio.example(), scenarios)               # local threads
    table = ensemble.run(fluvio.example(), scenarios, client=client) # a distributed.Client

Every scenario starts from the same network text in a fresh engine, so its row is the same wherever and in
whichever order it ran. A scenario that fails (a bad field, a refused run) gets its error in its row and the
others go on.
"""

import os
from concurrent.futures import ThreadPoolExecutor
from dataclasses import asdict, dataclass, fields
from typing import Optional

import pandas as pd

from .network import Network, RunRefused


@dataclass
class Scenario:
    """The changes of one scenario, applied in this order to a copy of the network.

    storm: factor on the surface inflow of every node; hydrographs: {name: [[seconds, value], ...]} to
    replace named hydrographs; inflows: {node: {ExternerZufluss|TrockenwetterZufluss|Oberflaechenzufluss:
    value}}; fields: {element or section name: {field: value}} in the file format's names; options:
    {field: value} of the run options (ParametersatzFluvio, the period of ParametersatzBasis,
    Berichtsintervall).
    """

    name: str
    storm: Optional[float] = None
    hydrographs: Optional[dict] = None
    inflows: Optional[dict] = None
    fields: Optional[dict] = None
    options: Optional[dict] = None

    @classmethod
    def of(cls, value):
        if isinstance(value, Scenario):
            return value
        if not isinstance(value, dict):
            raise TypeError(f"a scenario is a Scenario or a dict, not {type(value).__name__}")
        known = {f.name for f in fields(cls)}
        unknown = set(value) - known
        if unknown:
            raise TypeError(f"unknown scenario keys {sorted(unknown)}; a scenario has {sorted(known)}")
        if "name" not in value:
            raise TypeError("a scenario needs a name")
        return cls(**value)

    def apply(self, network):
        """A copy of network with the changes of this scenario."""
        net = network.copy()
        if self.storm is not None:
            net.scale_storm(self.storm)
        for name, rows in (self.hydrographs or {}).items():
            net.set_hydrograph(name, rows)
        for node, kinds in (self.inflows or {}).items():
            for kind, value in kinds.items():
                net.set_inflow(node, kind, value)
        if self.fields:
            net.update(self.fields)
        for field, value in (self.options or {}).items():
            net.set_option(field, value)
        return net


def default_summary(result):
    """The figures of a run an ensemble compares: the balance, flooding and surcharge over all nodes, the
    largest fill of any link and the peak flow and volume of every outfall."""
    row = dict(result.balance)
    row["Ueberstauvolumen"] = 0.0
    row["UeberstauteKnoten"] = 0
    row["EingestauteKnoten"] = 0
    for kind, frame in result.summary.items():
        if "TotalFloodVolume" in frame:
            row["Ueberstauvolumen"] += float(frame["TotalFloodVolume"].sum())
        if "Ueberstaudauer" in frame:
            row["UeberstauteKnoten"] += int((frame["Ueberstaudauer"] > 0).sum())
        if "Einstaudauer" in frame:
            row["EingestauteKnoten"] += int((frame["Einstaudauer"] > 0).sum())
        if "MaximaleAuslastung" in frame:
            row["MaximaleAuslastung"] = max(row.get("MaximaleAuslastung", 0.0), float(frame["MaximaleAuslastung"].max()))
        if kind == "Auslass":
            for name, outfall in frame.iterrows():
                row[f"MaximalerAbfluss {name}"] = outfall["MaximalerAbfluss"]
                row[f"Abflussvolumen {name}"] = outfall["Abflussvolumen"]
    return row


def run_scenario(text, scenario, summary=None, report_interval=None):
    """The row of one scenario: its name, status, error, steps and summary figures. Never raises for a
    scenario that fails; its error goes into the row."""
    scenario = Scenario.of(scenario)
    row = {"scenario": scenario.name, "status": "failed", "error": "", "steps": 0}
    try:
        from . import network as _network

        result = scenario.apply(_network.loads(text)).run(progress=False, report_interval=report_interval)
        row.update(status=result.status, steps=result.steps)
        row.update((summary or default_summary)(result))
    except RunRefused as e:
        row.update(status="refused", error=str(e), steps=e.result.steps)
    except Exception as e:  # the scenario's fault, reported in its row
        row["error"] = f"{type(e).__name__}: {e}"
    return row


def run(network, scenarios, client=None, workers=None, summary=None, report_interval=None):
    """Runs every scenario on network and returns one DataFrame, a row per scenario in the given order.

    client: a distributed.Client to run on; without one the scenarios run in `workers` threads of this
    process (default: one per core; the engine runs without the interpreter lock). summary: a function of
    a Result that returns the row's figures as a dict (default: default_summary); on a cluster it must be
    picklable by Dask.
    """
    if not isinstance(network, Network):
        network = Network(network)
    scenarios = [Scenario.of(s) for s in scenarios]
    names = [s.name for s in scenarios]
    if len(set(names)) != len(names):
        raise ValueError("scenario names must be unique")
    text = network.to_json()
    items = [asdict(s) for s in scenarios]
    if client is not None:
        # A key of its own: the same text scattered by an earlier call may still be being released.
        shared = client.scatter(text, broadcast=True, hash=False)
        futures = [
            client.submit(run_scenario, shared, item, summary, report_interval, pure=False) for item in items
        ]
        rows = client.gather(futures)
    else:
        workers = workers or os.cpu_count() or 1
        with ThreadPoolExecutor(max_workers=min(workers, max(len(items), 1))) as pool:
            rows = list(pool.map(lambda item: run_scenario(text, item, summary, report_interval), items))
    return _table(rows)


def _table(rows):
    frame = pd.DataFrame.from_records(rows, columns=_columns(rows))
    return frame.set_index("scenario")


def _columns(rows):
    columns = {}
    for row in rows:
        columns.update(dict.fromkeys(row))
    return list(columns)

