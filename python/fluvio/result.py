"""The results of one run as pandas and xarray objects."""

from typing import NamedTuple

import numpy as np
import pandas as pd


class Message(NamedTuple):
    """A message of the engine: level (0 fatal … 4 info), number, text and the step it came in."""

    level: int
    number: int
    text: str
    step: int


class Result:
    """What a run produced: status, balance, messages, the time series of every element and the summaries.

    The time series are DataFrames with a time index and one column per element, in the file's units:
    ``levels`` (water surface of the nodes), ``depths``, ``flows``, ``velocities`` and ``fill_ratios``
    (% of the height) of the links, ``inflows`` of the nodes, ``volumes`` of nodes and links; ``series``
    gives any column of the host's files by its name.
    """

    def __init__(self, native, title=""):
        self._native = native
        self._title = title
        self.status = native.status
        self.steps = native.steps
        self.unit_system = native.unit_system
        self.report_interval = native.report_interval
        self.balance = dict(native.balance())
        self.messages = [Message(*m) for m in native.messages()]
        self.host_errors = list(native.host_errors())
        self._elements = native.elements()
        self._node_count = native.node_count
        # The columns of each element as (name, unit, channel): pumps, flow-control structures and outfalls
        # fill their five channels with values of their own; pollutant concentrations and loads follow.
        self._columns = native.element_channels()
        self.start = pd.Timestamp(native.start_us, unit="us")
        self.seconds = native.times()
        self._values = native.values()
        self._summary = None

    def __repr__(self):
        return (
            f"<fluvio.Result {self.status}: {self.steps} steps, {len(self.seconds)} report rows, "
            f"continuity error {self.balance.get('Volumenfehler', float('nan')):.4f} %>"
        )

    @property
    def completed(self):
        return self.status == "completed"

    @property
    def times(self):
        """The report times; rounded to microseconds as the host's files write them."""
        offsets = np.round(self.seconds * 1e6).astype("int64").astype("timedelta64[us]")
        return pd.DatetimeIndex(self.start.to_datetime64() + offsets, name="time")

    # -- time series ---------------------------------------------------------------------------------------

    def _channels(self, column):
        """(element index, channel) of every element that has the column."""
        out = [(e, ch) for e, columns in enumerate(self._columns) for name, _, ch in columns if name == column]
        if not out:
            known = dict.fromkeys(name for columns in self._columns for name, _, _ in columns)
            if column not in known:
                raise KeyError(f"no time series {column!r}; there are {', '.join(known)}")
        return out

    def series(self, column):
        """One column of the host's node or link files (Wasserspiegel, Durchfluss, ...) for every element
        that has it."""
        channels = self._channels(column)
        frame = pd.DataFrame(
            self._values[:, [c for _, c in channels]],
            index=self.times,
            columns=pd.Index([self._elements[e][0] for e, _ in channels], name="element"),
        )
        return frame

    levels = property(lambda self: self.series("Wasserspiegel"), doc="water surface elevation of every node")
    inflows = property(lambda self: self.series("Zufluss"), doc="total inflow of every node")
    flows = property(lambda self: self.series("Durchfluss"), doc="flow of every link")
    depths = property(lambda self: self.series("Wassertiefe"), doc="water depth of every link")
    volumes = property(lambda self: self.series("Volumen"), doc="stored volume of every node and link")
    velocities = property(lambda self: self.series("Geschwindigkeit"), doc="mean velocity of every link")
    fill_ratios = property(lambda self: self.series("Auslastung"), doc="fill depth of every link in % of its height")

    def to_xarray(self):
        """Every time series as one Dataset of dimensions time × element, with units; ``to_netcdf`` writes it."""
        import xarray as xr

        names = [n for n, _ in self._elements]
        kinds = [k for _, k in self._elements]
        columns = {c: unit for element in self._columns for c, unit, _ in element}
        variables = {}
        for column, unit in columns.items():
            data = np.full((len(self.seconds), len(names)), np.nan)
            for e, c in self._channels(column):
                data[:, e] = self._values[:, c]
            variables[column] = (("time", "element"), data, {"units": unit} if unit else {})
        return xr.Dataset(
            variables,
            coords={
                "time": self.times.values,
                "t": ("time", self.seconds, {"units": "s", "long_name": "seconds since the start"}),
                "element": names,
                "kind": ("element", kinds),
            },
            attrs={"title": self._title, "Einheitensystem": self.unit_system, "Status": self.status},
        )

    # -- summaries -----------------------------------------------------------------------------------------

    @property
    def summary(self):
        """The maxima, durations and volumes after the run: a DataFrame per element kind, indexed by name."""
        if self._summary is None:
            rows = {}
            for name, kind, values, times in self._native.summaries():
                row = {key: value for key, value, _ in values}
                row.update({key: pd.Timestamp(us, unit="us") for key, us in times})
                rows.setdefault(kind, {})[name] = row
            self._summary = {
                kind: pd.DataFrame.from_dict(named, orient="index").rename_axis("Name")
                for kind, named in rows.items()
            }
        return self._summary

    def write(self, out):
        """Writes summary.json and the CSV files into the directory out, as ``fluvio run`` does."""
        return self._native.write(str(out))
