// The native part of the Python package `fluvio`: the reference host's reading, running and writing.

#include "ExampleNetwork.h"
#include "NativeResult.h"
#include "NativeRunner.h"
#include "NetworkFileError.h"
#include "ResultWriter.h"

#include <FluvioInterface/Exceptions.h>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

namespace py = pybind11;
using Orvo::Fluvio::Python::NativeResult;
using Orvo::Fluvio::Python::NativeRunner;

// The name _native must match the built module's file name, and the translator below imports it as
// fluvio._native, so it has to sit inside that package.
PYBIND11_MODULE(_native, m) {
    m.doc() = "The FluvioSimulation engine through its reference host (internal; use the package fluvio).";

    // A file that cannot be used, and results that cannot be written, are the host's; what the engine
    // itself throws is an engine error.
    py::register_exception<Orvo::Fluvio::Host::NetworkFileError>(m, "NetworkError", PyExc_ValueError);
    py::register_exception<Orvo::Fluvio::Host::OutputError>(m, "OutputError", PyExc_OSError);
    py::register_exception<FluvioInterface::FluvioSimulationException>(m, "EngineError", PyExc_RuntimeError);
    // The engine's refusals of an operation are engine errors too.
    py::register_exception_translator([](std::exception_ptr p) {
        // Looks EngineError up at the moment of raising, because pybind11 takes the translator as
        // a plain function pointer and a lambda with captures would not convert to one.
        const auto raise = [](const std::exception& e) {
            PyErr_SetString(py::module_::import("fluvio._native").attr("EngineError").ptr(), e.what());
        };
        try {
            // Rethrowing is the way to reach the type behind an exception_ptr. Types not caught
            // here leave the translator again, and pybind11 offers them to the ones registered
            // earlier.
            if (p)
                std::rethrow_exception(p);
        } catch (const FluvioInterface::FluvioInvalidOperationException& e) {
            raise(e);
        } catch (const FluvioInterface::FluvioNotImplementedException& e) {
            raise(e);
        }
    });

    // No constructor is bound, so Python gets results only from native code. Since write releases
    // the GIL while it runs, Write must not touch Python objects; the other methods run with the
    // GIL held.
    py::class_<NativeResult>(m, "NativeResult")
        .def_property_readonly("status", &NativeResult::Status)
        .def_property_readonly("steps", &NativeResult::Steps)
        .def_property_readonly("report_interval", &NativeResult::ReportInterval)
        .def_property_readonly("start_us", &NativeResult::StartMicroseconds)
        .def_property_readonly("unit_system", &NativeResult::UnitSystem)
        .def_property_readonly("node_count", &NativeResult::NodeCount)
        .def("balance", &NativeResult::Balance)
        .def("messages", &NativeResult::Messages)
        .def("host_errors", &NativeResult::HostErrors)
        .def("elements", &NativeResult::Elements)
        .def("element_channels", &NativeResult::ElementChannels)
        .def("times", &NativeResult::Times)
        .def("values", &NativeResult::Values)
        .def("summaries", &NativeResult::Summaries)
        .def("write", &NativeResult::Write, py::arg("out"), py::call_guard<py::gil_scoped_release>());

    // Bound without a call guard, so Run is entered holding the GIL. By default there is no
    // callback and no report interval.
    m.def("run", &NativeRunner::Run, py::arg("text"), py::arg("report_interval") = py::none(),
          py::arg("callback") = py::none(), py::arg("callback_interval") = 0.0);
    m.def("check", &NativeRunner::Check, py::arg("text"));
    // Builds the network anew on each call and returns its dumped text, so callers share nothing.
    m.def("example", [] { return Orvo::Fluvio::Host::ExampleNetwork::Build().dump(); });
}
