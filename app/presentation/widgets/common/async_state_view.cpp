/*
 * Keeps the faces of a loading value as pages of a QStackedWidget and switches between them. A
 * screen usually passes its state to follow(), which shows loading or error itself, and calls
 * showData() once it gets a value back. `_asked` remembers the last face wanted, because one
 * widget may stand for several faces and the current page alone cannot tell them apart. With
 * `sizeToShownFace`, the size policies of the pages are swapped whenever the current page changes.
 */
#include "presentation/widgets/common/async_state_view.h"

#include "presentation/widgets/common/busy_indicator.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QWidget* spinnerFace(int size, QWidget* parent) {
    auto* face = new QWidget(parent);
    auto* column = new QVBoxLayout(face);
    column->addWidget(new BusyIndicator(size, face), 0, Qt::AlignCenter);
    return face;
}

}  // namespace

AsyncStateView::AsyncStateView(Faces faces, QWidget* parent)
    : QStackedWidget(parent),
      _sizeToShownFace(faces.sizeToShownFace),
      _loading(faces.loading ? faces.loading : spinnerFace(faces.spinnerSize, this)),
      _error(faces.error ? faces.error : faces.errorText),
      _errorText(faces.errorText),
      _empty(faces.empty),
      _data(faces.data) {
    // A widget that serves several faces is added once. Loading comes first, and a stack shows its
    // first page, which agrees with the initial `_asked`.
    for (QWidget* face : {_loading, _error, _empty, _data})
        if (face && indexOf(face) < 0) addWidget(face);
    if (!_sizeToShownFace) return;
    // The first page became current before the connection below exists, so the first fit is done
    // by hand.
    fitShownFace();
    connect(this, &QStackedWidget::currentChanged, this, &AsyncStateView::fitShownFace);
}

AsyncStateView::Face AsyncStateView::face() const {
    const QWidget* shown = currentWidget();
    // A widget that serves several faces shows the one last asked for.
    if (shown == widgetOf(_asked)) return _asked;
    if (shown == _loading) return Face::loading;
    if (shown == _error) return Face::error;
    if (_empty && shown == _empty) return Face::empty;
    return Face::data;
}

QWidget* AsyncStateView::widgetOf(Face face) const {
    switch (face) {
        case Face::loading:
            return _loading;
        case Face::error:
            return _error;
        case Face::empty:
            return _empty;
        case Face::data:
            break;
    }
    return _data;
}

void AsyncStateView::showFace(Face face) {
    // Set before the page changes, since slots of currentChanged may already call face().
    _asked = face;
    switch (face) {
        case Face::loading:
            setCurrentWidget(_loading);
            return;
        case Face::error:
            setCurrentWidget(_error);
            return;
        case Face::empty:
            if (_empty) {
                setCurrentWidget(_empty);
                return;
            }
            break;
        case Face::data:
            break;
    }
    // With no data widget the former page stays, and face() goes on naming that one.
    if (_data) setCurrentWidget(_data);
}

void AsyncStateView::replaceData(QWidget* data) {
    if (data == _data) return;
    if (_data) {
        // removeWidget does not delete the page. If it was the current one, the stack moves to
        // another page, so the screen asks for its face again afterwards.
        removeWidget(_data);
        // A hidden face carries the Ignored policy; it gets its own back before it leaves. take()
        // also drops the entry, so no pointer to a widget that may be deleted stays in the table.
        if (_ownPolicies.contains(_data)) _data->setSizePolicy(_ownPolicies.take(_data));
    }
    _data = data;
    if (_data) addWidget(_data);
    // Adding a page need not change the current one, so the new page is fitted here.
    if (_sizeToShownFace) fitShownFace();
}

// The stack sizes itself by its pages but leaves out those of an Ignored
// policy: the hidden faces take it while they are hidden.
void AsyncStateView::fitShownFace() {
    for (int i = 0; i < count(); ++i) {
        QWidget* face = widget(i);
        // Stored on the first visit alone: on a later one the face may already carry Ignored, and
        // its own policy would be lost.
        if (!_ownPolicies.contains(face)) _ownPolicies.insert(face, face->sizePolicy());
        face->setSizePolicy(face == currentWidget() ? _ownPolicies.value(face)
                                                    : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
    }
    updateGeometry();
}

void AsyncStateView::showError(const QString& text) {
    if (_errorText) _errorText->setText(text);
    showFace(Face::error);
}

#include "moc_async_state_view.cpp"
