#pragma once

#include "TourPasses.h"

#include "tools/sample-server/SampleServer.h"

#include <QStringList>

#include <functional>

// Runs `program` with `arguments` as the app process of a pass: against a sample server of its
// own, started here with `options`, in a fresh home with the pass's environment and no FC_
// settings of this machine. False, reported, when the server or the process failed, or when
// `stop` asked it to end (checked every tenth of a second).
bool RunPassProcess(const TourPass& pass, const SampleServerOptions& options, const QString& program,
                    const QStringList& arguments, const std::function<bool()>& stop = {});
