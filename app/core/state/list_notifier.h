#pragma once
// A list read from the store and published as loading, data or error. A
// reload publishes only its outcome, never loading again, so the list on
// screen stays until the new one arrives; a failed read keeps the last good
// list beside the error.

#include "core/app_error.h"
#include "core/state/async_value.h"
#include "core/state/state_notifier.h"

#include <exception>
#include <functional>
#include <vector>

template <class T>
class ListNotifier : public StateNotifier<AsyncValue<std::vector<T>>> {
public:
    using List = std::vector<T>;

protected:
    ListNotifier() : StateNotifier<AsyncValue<List>>(AsyncValue<List>::loading()) {}

    void _reload(const std::function<List()>& read) {
        try {
            this->publish(AsyncValue<List>::data(read()));
        } catch (const std::exception& error) {
            _fail(exceptionMessage(error));
        } catch (...) {
            _fail(QStringLiteral("Error desconocido al leer los datos."));
        }
    }

private:
    void _fail(const QString& message) {
        const List* last = this->state().value();
        this->publish(AsyncValue<List>::error(message, last ? std::optional<List>(*last) : std::nullopt));
    }
};
