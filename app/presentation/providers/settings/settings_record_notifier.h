#pragma once
// The observable copy of one stored settings record. It is published only
// once it is stored; a failed read or write keeps the last good record beside
// the error, is logged, and is answered to the caller, so that a screen says
// "Cambios guardados automáticamente" only after a real save.

#include "core/app_error.h"
#include "core/log_sink.h"
#include "core/result.h"
#include "core/state/async_value.h"
#include "core/state/state_notifier.h"

#include <exception>
#include <functional>

template <class Model>
class SettingsRecordNotifier : public StateNotifier<AsyncValue<Model>> {
public:
    using Load = std::function<Model()>;
    using Save = std::function<void(const Model&)>;

    // `what` names the record in log entries ("configuración general").
    SettingsRecordNotifier(Load load, Save save, QString what, LogFunction log = LogSink::current())
        : StateNotifier<AsyncValue<Model>>(AsyncValue<Model>::loading()),
          _load(std::move(load)),
          _save(std::move(save)),
          _what(std::move(what)),
          _log(std::move(log)) {}

    // Over a repository's read and whole-record write.
    template <class Repository>
    SettingsRecordNotifier(Repository& repository, Model (Repository::*load)(), void (Repository::*save)(const Model&),
                           QString what, LogFunction log)
        : SettingsRecordNotifier([&repository, load] { return (repository.*load)(); },
                                 [&repository, save](const Model& record) { (repository.*save)(record); },
                                 std::move(what), std::move(log)) {}

    // Stores the whole record and publishes exactly it.
    Result<void> save(const Model& record) {
        return _commit([&] {
            _save(record);
            return record;
        });
    }

    // Reads the stored record and publishes it.
    Result<void> reload() { return _publishFrom(_load, QStringLiteral("❌ [Ajustes] No se pudo leer la ") + _what); }

protected:
    // Runs a write that answers the record as stored, and publishes that.
    Result<void> _commit(const std::function<Model()>& write) {
        return _publishFrom(write, QStringLiteral("❌ [Ajustes] No se pudo guardar la ") + _what);
    }

    // What is published of a record as read or written: a record that
    // shares stored fields with another one takes them from there.
    virtual Model _published(Model record) const { return record; }

private:
    Result<void> _publishFrom(const std::function<Model()>& work, const QString& failure) {
        try {
            this->publish(AsyncValue<Model>::data(_published(work())));
            return Result<void>::success();
        } catch (const std::exception& error) {
            return _fail(failure, error);
        }
    }

    Result<void> _fail(const QString& message, const std::exception& error) {
        const QString text = exceptionMessage(error);
        _log(message, text);
        const Model* last = this->state().value();
        this->publish(AsyncValue<Model>::error(text, last ? std::optional<Model>(*last) : std::nullopt));
        return Result<void>::failure(text);
    }

    Load _load;
    Save _save;
    QString _what;
    LogFunction _log;
};
