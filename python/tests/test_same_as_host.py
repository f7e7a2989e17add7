"""A network run from Python gives what `fluvio run` gives on the same file, bit for bit."""

import json
import subprocess

import numpy as np
import pandas as pd
import pytest

import fluvio
from conftest import DATA


@pytest.fixture(params=["example", "three_pipes"])
def network_file(request, tmp_path, fluvio_tool):
    if request.param == "example":
        path = tmp_path / "example.json"
        path.write_text(subprocess.run([fluvio_tool, "example"], check=True, capture_output=True, text=True).stdout)
        return path
    return DATA / f"{request.param}.json"


def host_run(tool, network, out):
    subprocess.run([tool, "run", network, "--out", out, "--no-progress"], check=True, capture_output=True)
    return json.loads((out / "summary.json").read_text(encoding="utf-8"))


def test_time_series_summary_and_balance_equal_the_host_files(network_file, tmp_path, fluvio_tool):
    summary = host_run(fluvio_tool, network_file, tmp_path / "host")
    result = fluvio.load(network_file).run(progress=False)

    assert result.status == "completed" and summary["Status"] == "abgeschlossen"
    assert result.steps == summary["Zeitschritte"]
    assert result.balance == summary["Bilanz"]
    for members, kind_of in (("Knoten", "Art"), ("Kanten", "Art")):
        for element in summary[members]:
            row = result.summary[element[kind_of]].loc[element["Name"]]
            for key, value in element.items():
                if key in ("Name", "Art", "Datei"):
                    continue
                if key == "Stoffe":
                    for pollutant, figures in value.items():
                        for figure, amount in figures.items():
                            assert row[f"{figure}_{pollutant}"] == amount, (element["Name"], figure, pollutant)
                    continue
                expected = pd.Timestamp(value) if isinstance(value, str) else value
                assert row[key] == expected, (element["Name"], key)
            csv = pd.read_csv(tmp_path / "host" / element["Datei"], float_precision="round_trip")
            assert np.array_equal(result.seconds, csv["t [s]"].to_numpy())
            assert list(result.times.strftime("%Y-%m-%dT%H:%M:%S")) == list(csv["Zeit"].str[:19])
            for header in csv.columns[2:]:
                column = header.split(" [")[0]
                series = result.series(column)[element["Name"]].to_numpy()
                assert np.array_equal(series, csv[header].to_numpy()), (element["Name"], column)


def test_written_files_are_the_host_files_byte_for_byte(network_file, tmp_path, fluvio_tool):
    host_run(fluvio_tool, network_file, tmp_path / "host")
    written = fluvio.load(network_file).run(progress=False).write(tmp_path / "python")
    assert "summary.json" in written and len(written) > 1
    for name in written:
        assert (tmp_path / "python" / name).read_bytes() == (tmp_path / "host" / name).read_bytes(), name
