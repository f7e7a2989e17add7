"""The progress display of a run: a tqdm bar on a terminal or in a notebook, nothing elsewhere."""

import sys
import time

# Shortest time between two redraws [s].
_REDRAW = 0.1


def attached():
    """Whether a terminal or a notebook shows what the run prints."""
    shell = sys.modules.get("IPython")
    ipython = shell.get_ipython() if shell is not None and hasattr(shell, "get_ipython") else None
    if ipython is not None and "IPKernelApp" in getattr(ipython, "config", {}):
        return True
    stream = sys.stderr
    return stream is not None and hasattr(stream, "isatty") and stream.isatty()


class ProgressDisplay:
    """Shows the simulated seconds of the dry-weather pre-run and of the period as bars."""

    def __init__(self, period, pre_run):
        from tqdm.auto import tqdm

        self._tqdm = tqdm
        self._totals = {True: pre_run, False: period}
        self._bar = None
        self._phase = None
        self._simulated = 0.0
        self._step = 0
        self._drawn = 0.0

    def update(self, pre_run, simulated, step):
        if self._phase != pre_run:
            self.close()
            self._phase = pre_run
            label = "Trockenwetter-Vorlauf" if pre_run else "Lauf"
            self._bar = self._tqdm(total=round(self._totals[pre_run]), desc=label, unit="s", leave=not pre_run)
        self._simulated, self._step = simulated, step
        now = time.monotonic()
        if now - self._drawn >= _REDRAW:
            self._drawn = now
            self._draw()

    def _draw(self):
        self._bar.n = min(round(self._simulated), self._bar.total)
        self._bar.set_postfix_str(f"{self._step} Zeitschritte", refresh=False)
        self._bar.refresh()

    def close(self, simulated=None, step=None):
        """Ends the bar, at the simulated seconds and step the run ended with when they are given."""
        if self._bar is not None:
            if simulated is not None:
                self._simulated, self._step = simulated, step
            self._draw()
            self._bar.close()
            self._bar = None
