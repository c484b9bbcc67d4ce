#include "presentation/overlays/file_dialog_layer.h"

#include "core/app_paths.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/name_only_file_icon_provider.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <stdexcept>

namespace {

QString filterFor(const QStringList& extensions) {
    QStringList patterns;
    for (const QString& extension : extensions) patterns << QStringLiteral("*.") + extension;
    return extensions.join(QLatin1Char(' ')).toUpper() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

// The host of the given window, else of the program's window: the active
// one first, then any shown window that holds a host.
DialogHost* hostFor(const QPointer<QWidget>& context) {
    if (context)
        if (DialogHost* host = DialogHost::of(context)) return host;
    QWidgetList windows = QApplication::topLevelWidgets();
    if (QWidget* active = QApplication::activeWindow()) windows.prepend(active);
    for (QWidget* window : windows) {
        if (!window->isVisible()) continue;
        if (auto* host = window->findChild<DialogHost*>()) return host;
    }
    throw std::runtime_error("No hay una ventana donde mostrar el diálogo de archivos.");
}

// A widget inside the layer has no title bar: the title goes on top of the
// dialog's own grid, every row of it one lower.
void showTitle(QFileDialog* dialog, const QString& title) {
    auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
    if (!grid || title.isEmpty()) return;
    struct Placed {
        QLayoutItem* item;
        int row, column, rowSpan, columnSpan;
    };
    QList<Placed> placed;
    for (int i = grid->count() - 1; i >= 0; --i) {
        Placed p{nullptr, 0, 0, 0, 0};
        grid->getItemPosition(i, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
        p.item = grid->takeAt(i);
        placed.push_back(p);
    }
    for (const Placed& p : placed) grid->addItem(p.item, p.row + 1, p.column, p.rowSpan, p.columnSpan);
    auto* heading = new QLabel(title, dialog);
    heading->setObjectName(QStringLiteral("fileDialogTitle"));
    QFont font = heading->font();
    font.setPixelSize(18);
    font.setBold(true);
    heading->setFont(font);
    grid->addWidget(heading, 0, 0, 1, qMax(1, grid->columnCount()));
}

QFileDialog* baseDialog(const QString& title, const QStringList& extensions) {
    auto* dialog = new QFileDialog;
    // A plain widget inside the layer: no window of its own, no native dialog,
    // and no message box of its own for an existing file.
    dialog->setWindowFlags(Qt::Widget);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // The database folder is what these dialogs show most: nothing in them
    // may open a file to guess its icon (see the provider).
    static NameOnlyFileIconProvider iconProvider;
    dialog->setIconProvider(&iconProvider);
    dialog->setWindowTitle(title);
    showTitle(dialog, title);
    // A widget paints no background of its own unless told: the page would show through.
    dialog->setAutoFillBackground(true);
    // The completer's list would take the keys from the name being typed;
    // the file list still marks the files that match it.
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setCompleter(nullptr);
    if (!extensions.isEmpty()) dialog->setNameFilter(filterFor(extensions));
    dialog->setDirectory(AppPaths::documents());
    dialog->setMinimumSize(640, 420);
    return dialog;
}

QCoro::Task<std::optional<QString>> present(QFileDialog* dialog, DialogHost* host) {
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [dialog](const QString& path) {
        if (auto* layer = DialogLayer::of(dialog)) layer->close(path);
    });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [dialog] {
        if (auto* layer = DialogLayer::of(dialog)) layer->dismiss();
    });
    const QVariant answer = co_await host->present(dialog);
    if (!answer.isValid() || answer.toString().isEmpty()) co_return std::nullopt;
    co_return answer.toString();
}

}  // namespace

QFileDialog* DialogHostFileDialogs::saveDialog(const platform::SaveFileRequest& request) {
    QFileDialog* dialog = baseDialog(request.title, {request.extension});
    dialog->setObjectName(QStringLiteral("fileSaveDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(request.extension);
    dialog->selectFile(request.suggestedName);
    return dialog;
}

QFileDialog* DialogHostFileDialogs::openDialog(const platform::OpenFileRequest& request) {
    QFileDialog* dialog = baseDialog(request.title, request.extensions);
    dialog->setObjectName(QStringLiteral("fileOpenDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog;
}

QFileDialog* DialogHostFileDialogs::folderDialog(const platform::ChooseFolderRequest& request) {
    QFileDialog* dialog = baseDialog(request.title, {});
    dialog->setObjectName(QStringLiteral("folderChooseDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    if (!request.startFolder.isEmpty()) dialog->setDirectory(request.startFolder);
    return dialog;
}

QCoro::Task<std::optional<QString>> DialogHostFileDialogs::saveFile(platform::SaveFileRequest request) {
    DialogHost* host = hostFor(request.context);
    QCoro::Task<std::optional<QString>> shown = present(saveDialog(request), host);
    std::optional<QString> path = co_await std::move(shown);
    if (path && !request.extension.isEmpty() &&
        !path->endsWith(QLatin1Char('.') + request.extension, Qt::CaseInsensitive))
        *path += QLatin1Char('.') + request.extension;
    co_return path;
}

QCoro::Task<std::optional<QString>> DialogHostFileDialogs::openFile(platform::OpenFileRequest request) {
    DialogHost* host = hostFor(request.context);
    QCoro::Task<std::optional<QString>> shown = present(openDialog(request), host);
    co_return co_await std::move(shown);
}

QCoro::Task<std::optional<QString>> DialogHostFileDialogs::chooseFolder(platform::ChooseFolderRequest request) {
    DialogHost* host = hostFor(request.context);
    QCoro::Task<std::optional<QString>> shown = present(folderDialog(request), host);
    co_return co_await std::move(shown);
}
