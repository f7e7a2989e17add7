"""FluvioSimulation from Python: load sewer networks in the reference host's network format, change them, run
them through the engine and read the results as pandas and xarray objects.

    import fluvio
    net = fluvio.example()
    net.set("R01", "Rauigkeitsbeiwert", 2.0)
    result = net.run()
    result.flows["R30"].plot()

``fluvio.ensemble`` runs one network under many scenarios, locally or on a Dask cluster.
"""

from ._native import EngineError, NetworkError, OutputError
from .network import Network, RunRefused, example, load, loads
from .result import Message, Result

__all__ = [
    "EngineError",
    "Message",
    "Network",
    "NetworkError",
    "OutputError",
    "Result",
    "RunRefused",
    "example",
    "load",
    "loads",
]
