#pragma once
// What a screen shows of a value that loads: a spinner while it loads, the
// error (the screen's face may hold its retry), an empty note and the data.
// The screen builds the error, empty and data faces in its own words; the
// view owns which one is shown.

#include "core/state/async_value.h"

#include <QHash>
#include <QSizePolicy>
#include <QStackedWidget>

class QLabel;

class AsyncStateView : public QStackedWidget {
    Q_OBJECT
public:
    enum class Face { loading, error, empty, data };

    struct Faces {
        // One widget may serve several faces (a message page that holds the
        // spinner and the words of the error and of the empty list); the
        // screen fills it after `face()`.
        QWidget* loading = nullptr;  // none: a centred spinner of `spinnerSize`
        int spinnerSize = 36;
        QWidget* error = nullptr;  // holds `errorText`; none: `errorText` alone
        QLabel* errorText = nullptr;
        QWidget* empty = nullptr;  // none: an empty value shows the data face
        QWidget* data = nullptr;
        // The view takes the size of the face shown instead of its largest
        // face, for a section whose height follows its content.
        bool sizeToShownFace = false;
    };

    AsyncStateView(Faces faces, QWidget* parent);

    Face face() const;
    void showFace(Face face);
    void showError(const QString& text);
    // The data face, or the empty one when `empty` and there is one.
    void showData(bool empty) { showFace(empty && _empty ? Face::empty : Face::data); }
    // Puts `data` (may be null) in place of the data face, for a screen that
    // builds its data once there is some and drops it again. The old face is
    // only taken out: its owner deletes it.
    void replaceData(QWidget* data);

    // Shows the loading or the error face (its text after `errorPrefix`) for
    // `state`; with a value it shows nothing yet and hands the value back.
    template <class T>
    const T* follow(const AsyncValue<T>& state, const QString& errorPrefix) {
        if (state.isLoading()) {
            showFace(Face::loading);
            return nullptr;
        }
        if (state.isError() || !state.value()) {
            showError(errorPrefix + state.error());
            return nullptr;
        }
        return state.value();
    }

private:
    void fitShownFace();
    QWidget* widgetOf(Face face) const;

    QHash<QWidget*, QSizePolicy> _ownPolicies;  // with `sizeToShownFace` only
    bool _sizeToShownFace;
    Face _asked = Face::loading;
    QWidget* _loading;
    QWidget* _error;
    QLabel* _errorText;
    QWidget* _empty;
    QWidget* _data;
};
