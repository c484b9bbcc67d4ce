/*
 * Runs programs through QProcess, either awaited with captured output or detached, and registers
 * this service together with the Linux remote-desktop one. An awaited run ends in one of three
 * ways: not started, timed out, or finished with output and exit code.
 */
#include "qprocess_processes.h"

#include "linux_remote_desktop_platform.h"

#include "platform/plugin_registry.h"

#include <qcoro/qcoroprocess.h>
#include <QProcess>

QCoro::Task<platform::ProcessRun> QProcessProcesses::run(QString program, QStringList arguments,
                                                         std::chrono::milliseconds timeout) {
    platform::ProcessRun result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // Keeps error output from mixing into the result's output.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // A child that reads its input gets end of file at once instead of waiting.
    process.setStandardInputFile(QProcess::nullDevice());
    result.started = co_await qCoro(process).start(QIODevice::ReadOnly, timeout);
    if (!result.started) co_return result;
    // The timeout counts afresh here, so a run may last nearly twice its value.
    const bool finished = co_await qCoro(process).waitForFinished(timeout);
    if (!finished) {
        result.timedOut = true;
        process.kill();
        // Gives the killed child up to a second to end before the QProcess is destroyed.
        process.waitForFinished(1000);
        co_return result;
    }
    result.output = process.readAllStandardOutput();
    // A crash has no meaningful exit code and is reported as -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    co_return result;
}

bool QProcessProcesses::startDetached(const QString& program, const QStringList& arguments,
                                      const QString& workingFolder) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

PELMARO_PLUGIN_EXPORT void ProcessesPluginRegisterWithRegistrar(platform::PluginRegistrar* registrar) {
    registrar->registry->provide<platform::Processes>(std::make_shared<QProcessProcesses>());
    registrar->registry->provide<platform::RemoteDesktopPlatform>(std::make_shared<LinuxRemoteDesktopPlatform>());
}
