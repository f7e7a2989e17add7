"""A network in the reference host's file format, held as the document itself so that every element kind
and field of the format can be changed by its name."""

import copy
import json
import math
import os
from datetime import datetime

from . import _native
from .progress import ProgressDisplay, attached
from .result import Result

# Sections of the file that are one record rather than a list of elements.
_SECTIONS = ("ParametersatzBasis", "ParametersatzFluvio", "PerformanceHinweise", "Ausgabe", "ParametersatzZebev")
# Members of the file that list something other than named elements.
_NOT_ELEMENTS = ("Zufluesse",)
# Where run options live: every field not named here belongs to ParametersatzFluvio.
_OPTION_SECTIONS = {
    "SimulationAnfang": "ParametersatzBasis",
    "SimulationEnde": "ParametersatzBasis",
    "SimulationZeitschritt": "ParametersatzBasis",
    "Berichtsintervall": "Ausgabe",
}
INFLOW_KINDS = ("ExternerZufluss", "TrockenwetterZufluss", "Oberflaechenzufluss")
# The inflow a storm scales: the surface runoff.
_STORM = "Oberflaechenzufluss"


class RunRefused(_native.EngineError):
    """The engine refused to run the network (fatal messages); ``result`` holds its messages."""

    def __init__(self, message, result):
        super().__init__(message)
        self.result = result


def _plain(value):
    """The value as JSON data: numpy numbers and arrays become Python ones."""
    if hasattr(value, "tolist") and callable(value.tolist):
        return value.tolist()
    if hasattr(value, "item") and callable(value.item):
        return value.item()
    raise TypeError(f"{type(value).__name__} is not a value of the network format")


def _dumps(data):
    try:
        return json.dumps(data, ensure_ascii=False, allow_nan=False, default=_plain)
    except ValueError as e:
        raise _native.NetworkError(f"network: NaN and infinity are no values of the network format ({e})") from None


def _text(name, what):
    if not isinstance(name, str):
        raise TypeError(f"{what} must be a str, not {type(name).__name__}")
    return name


def _scaled(value, factor):
    """An inflow (a number, [seconds, value] rows or a reference to a named hydrograph) times factor."""
    if isinstance(value, bool) or value is None:
        return value
    if isinstance(value, (int, float)):
        return value * factor
    if isinstance(value, list):
        return [[row[0], row[1] * factor] if isinstance(row, list) and len(row) == 2 else row for row in value]
    if isinstance(value, dict):
        scaled = dict(value)
        scaled["Faktor"] = scaled.get("Faktor", 1.0) * factor
        return scaled
    return value


def _check_factor(factor):
    if isinstance(factor, bool) or not isinstance(factor, (int, float)) or not math.isfinite(factor):
        raise TypeError(f"a factor must be a finite number, not {factor!r}")


def _seconds(text):
    return datetime.fromisoformat(text.replace("Z", "+00:00") if text.endswith("Z") else text)


class Network:
    """One network: the file's document (``data``) with the changes made to it.

    Every change is checked at once as ``fluvio run`` would read the file, and undone when the host
    refuses it, so that a bad field raises here rather than in a later run.
    """

    def __init__(self, data):
        if isinstance(data, Network):
            data = data.data
        if not isinstance(data, dict):
            raise TypeError(f"a network is a dict in the network format, not {type(data).__name__}")
        text = _dumps(data)
        _native.check(text)
        self.data = json.loads(text)

    # -- reading and writing -------------------------------------------------------------------------------

    def to_json(self, indent=None):
        """The network file's text."""
        return json.dumps(self.data, ensure_ascii=False, indent=indent)

    def to_dict(self):
        return copy.deepcopy(self.data)

    def save(self, path):
        with open(path, "w", encoding="utf-8") as f:
            f.write(self.to_json(indent=2))

    def copy(self):
        clone = Network.__new__(Network)
        clone.data = copy.deepcopy(self.data)
        return clone

    def __repr__(self):
        counts = ", ".join(f"{len(v)} {k}" for k, v in self.data.items() if isinstance(v, list) and k not in _NOT_ELEMENTS)
        title = self.data.get("Bezeichnung")
        return f"<fluvio.Network{' ' + repr(title) if title else ''}: {counts}>"

    # -- elements and fields -------------------------------------------------------------------------------

    def elements(self, kind=None):
        """(kind, name) of every element, in file order; only those of one kind when it is given."""
        return [
            (k, e["Name"])
            for k, v in self.data.items()
            if isinstance(v, list) and k not in _NOT_ELEMENTS and (kind is None or k == kind)
            for e in v
            if isinstance(e, dict) and "Name" in e
        ]

    def _record(self, name, kind=None, create=False):
        """The record called name: a section (ParametersatzFluvio, ...) or an element of any kind."""
        _text(name, "an element name")
        if kind is not None:
            _text(kind, "an element kind")
        if kind is None and name in _SECTIONS:
            if name not in self.data or self.data[name] is None:
                if not create:
                    raise KeyError(f"the network has no {name}")
                self.data[name] = {}
            return self.data[name]
        found = [
            (k, e)
            for k, v in self.data.items()
            if isinstance(v, list) and k not in _NOT_ELEMENTS and (kind is None or k == kind)
            for e in v
            if isinstance(e, dict) and e.get("Name") == name
        ]
        if not found:
            where = f" of kind {kind}" if kind else ""
            raise KeyError(f"the network has no element {name!r}{where}")
        if len(found) > 1:
            raise KeyError(f"{name!r} names elements of kinds {', '.join(k for k, _ in found)}; give the kind")
        return found[0][1]

    def get(self, name, field, kind=None):
        """The value of a field as the file gives it (None when absent)."""
        return self._record(name, kind).get(_text(field, "a field name"))

    def set(self, name, field, value, kind=None):
        """Sets a field of an element or section by the names of the file format; None removes it."""
        self.update({name: {field: value}}, kind=kind)

    def update(self, changes, kind=None):
        """Sets many fields at once: {element or section name: {field: value}}; checked once."""
        if not isinstance(changes, dict):
            raise TypeError("changes are a dict {element name: {field: value}}")

        def change():
            for name, fields in changes.items():
                if not isinstance(fields, dict):
                    raise TypeError(f"the changes of {name!r} are a dict {{field: value}}")
                record = self._record(name, kind, create=True)
                for field, value in fields.items():
                    _text(field, "a field name")
                    if value is None:
                        record.pop(field, None)
                    else:
                        record[field] = value

        self._changed(change)

    def set_option(self, field, value):
        """Sets a run option: a field of ParametersatzBasis (period, step), Ausgabe (Berichtsintervall) or
        else ParametersatzFluvio."""
        _text(field, "an option name")
        self.set(_OPTION_SECTIONS.get(field, "ParametersatzFluvio"), field, value)

    # -- inflows -------------------------------------------------------------------------------------------

    @property
    def hydrographs(self):
        """The names of the named hydrographs (Ganglinien)."""
        return list((self.data.get("Ganglinien") or {}).keys())

    def set_hydrograph(self, name, rows):
        """Replaces (or adds) a named hydrograph: [[seconds, value], ...]."""
        _text(name, "a hydrograph name")

        def change():
            self.data.setdefault("Ganglinien", {})
            self.data["Ganglinien"][name] = rows

        self._changed(change)

    def scale_hydrograph(self, name, factor):
        """Multiplies the values of a named hydrograph by factor."""
        _check_factor(factor)
        series = self.data.get("Ganglinien") or {}
        if _text(name, "a hydrograph name") not in series:
            raise KeyError(f"the network has no Ganglinie {name!r}")
        self.set_hydrograph(name, _scaled(series[name], factor))

    def set_inflow(self, node, kind, value):
        """Sets one inflow of a node (ExternerZufluss, TrockenwetterZufluss or Oberflaechenzufluss): a
        number, [[seconds, flow], ...] rows or {"Ganglinie": name, "Faktor": f}; None removes it."""
        _text(node, "a node name")
        if kind not in INFLOW_KINDS:
            raise KeyError(f"an inflow is one of {', '.join(INFLOW_KINDS)}, not {kind!r}")

        def change():
            inflows = self.data.setdefault("Zufluesse", [])
            entry = next((z for z in inflows if isinstance(z, dict) and z.get("Knoten") == node), None)
            if entry is None:
                entry = {"Knoten": node}
                inflows.append(entry)
            if value is None:
                entry.pop(kind, None)
            else:
                entry[kind] = value

        self._changed(change)

    def scale_storm(self, factor):
        """Multiplies the storm, the surface inflow of every node, by factor."""
        _check_factor(factor)

        def change():
            for entry in self.data.get("Zufluesse") or []:
                if isinstance(entry, dict) and _STORM in entry:
                    entry[_STORM] = _scaled(entry[_STORM], factor)

        self._changed(change)

    def _changed(self, change):
        before = copy.deepcopy(self.data)
        try:
            change()
            _native.check(_dumps(self.data))
        except BaseException:
            self.data = before
            raise

    # -- running -------------------------------------------------------------------------------------------

    def _period(self):
        basis = self.data["ParametersatzBasis"]
        period = (_seconds(basis["SimulationEnde"]) - _seconds(basis["SimulationAnfang"])).total_seconds()
        fluvio = self.data.get("ParametersatzFluvio") or {}
        pre_run = 0.0 if fluvio.get("HotStart") else float(fluvio.get("TWVorlauf") or 0.0)
        return period, pre_run

    def run(self, progress=None, stop=None, report_interval=None):
        """Runs the network as ``fluvio run`` does and returns its Result.

        progress: a bar while the engine runs; by default where a terminal or a notebook is attached.
        stop: a threading.Event, or a function called after every routing step with a Progress
        (pre_run, simulated seconds, step) that stops the run by returning True; a stopped run returns
        the results and the balance so far (status "stopped"). Ctrl-C stops the engine and raises
        KeyboardInterrupt. report_interval [s] replaces the file's Berichtsintervall.
        Raises RunRefused when the engine refuses the run, NetworkError for a file it cannot use.
        """
        if stop is not None and not (callable(stop) or hasattr(stop, "is_set")):
            raise TypeError("stop is a threading.Event or a function of the progress")
        if report_interval is not None and (
            isinstance(report_interval, bool) or not isinstance(report_interval, (int, float))
        ):
            raise TypeError("report_interval is a number of seconds")
        display = ProgressDisplay(*self._period()) if (attached() if progress is None else progress) else None
        callback = _StepCallback(display, stop) if display is not None or stop is not None else None
        # A stop function sees every step; a bar alone is drawn a few times a second.
        interval = 0.0 if stop is not None and not hasattr(stop, "is_set") else 0.05
        try:
            native = _native.run(
                _dumps(self.data),
                None if report_interval is None else float(report_interval),
                callback,
                interval,
            )
        except BaseException:
            if display is not None:
                display.close()
            raise
        if display is not None:
            times = native.times()
            display.close(times[-1] if len(times) else None, native.steps)
        result = Result(native, self.data.get("Bezeichnung", ""))
        if result.status == "refused":
            fatal = [m.text for m in result.messages if m.level == 0] or ["the engine refused the run"]
            raise RunRefused("; ".join(fatal), result)
        return result


class _StepCallback:
    def __init__(self, display, stop):
        self._display = display
        self._stop = stop

    def __call__(self, pre_run, simulated, step):
        if self._display is not None:
            self._display.update(pre_run, simulated, step)
        if self._stop is None:
            return False
        if hasattr(self._stop, "is_set"):
            return self._stop.is_set()
        return bool(self._stop(Progress(pre_run, simulated, step)))


class Progress(tuple):
    """Where a run stands: pre_run (the dry-weather pre-run), simulated seconds of the phase, step."""

    __slots__ = ()

    def __new__(cls, pre_run, simulated, step):
        return super().__new__(cls, (pre_run, simulated, step))

    pre_run = property(lambda self: self[0])
    simulated = property(lambda self: self[1])
    step = property(lambda self: self[2])

    def __repr__(self):
        return f"Progress(pre_run={self.pre_run}, simulated={self.simulated}, step={self.step})"


def load(source):
    """A network from a file path (or a dict in the network format, or a Network, which is copied)."""
    if isinstance(source, (dict, Network)):
        return Network(source)
    if not isinstance(source, (str, os.PathLike)):
        raise TypeError(f"load takes a path or a dict, not {type(source).__name__}; loads reads JSON text")
    path = os.fspath(source)
    if not os.path.isfile(path):
        raise FileNotFoundError(f"no network file {path!r}")
    with open(path, "rb") as f:
        return loads(f.read())


def loads(text):
    """A network from the text of a network file."""
    if isinstance(text, (bytes, bytearray)):
        text = bytes(text).decode("utf-8")
    if not isinstance(text, str):
        raise TypeError(f"loads takes the JSON text of a network file, not {type(text).__name__}")
    # The host reads the text first: it names duplicate keys and values that JSON in Python would accept.
    _native.check(text)
    return Network(json.loads(text))


def example():
    """The built-in example network of ``fluvio run``."""
    return loads(_native.example())

