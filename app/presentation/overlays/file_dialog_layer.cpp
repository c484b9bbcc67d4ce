#include "presentation/overlays/file_dialog_layer.h"

#include "core/app_paths.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/name_only_file_icon_provider.h"
#include "presentation/overlays/spanish_file_columns.h"
#include "presentation/utils/shell_colors.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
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

// Takes the typed or chosen answer itself: Qt's own checks would open
// message boxes as windows of their own, behind the layer that holds the
// window, or turn a typed "*" into a filter. A refusal is said in the
// dialog, in Spanish, and the dialog stays.
class LayerFileDialog final : public QFileDialog {
public:
    LayerFileDialog() {
        _error = new QLabel(this);
        _error->setObjectName(QStringLiteral("fileDialogError"));
        _error->setWordWrap(true);
        QPalette palette = _error->palette();
        palette.setColor(QPalette::WindowText, look::error(this));
        _error->setPalette(palette);
        _error->hide();
        if (auto* grid = qobject_cast<QGridLayout*>(layout()))
            grid->addWidget(_error, grid->rowCount(), 0, 1, qMax(1, grid->columnCount()));
        if (QLineEdit* name = nameEdit())
            connect(name, &QLineEdit::textEdited, _error, [error = _error] { error->hide(); });
    }

    void accept() override {
        const QString typed = nameEdit() ? nameEdit()->text().trimmed() : QString();
        const QDir here = directory();
        const QString path = QDir::cleanPath(here.absoluteFilePath(withHome(typed)));
        const QFileInfo info(path);
        if (fileMode() == QFileDialog::Directory) {
            if (!info.isDir()) return refuse(QStringLiteral("La carpeta «%1» no existe.").arg(path));
            if (!info.isWritable()) return refuse(QStringLiteral("No se puede escribir en la carpeta «%1».").arg(path));
            return answer(path);
        }
        if (typed.isEmpty()) return refuse(QStringLiteral("Escriba el nombre del archivo o elija uno de la lista."));
        if (info.isDir()) {
            // A folder typed or chosen is opened, as a double click does.
            setDirectory(path);
            if (QLineEdit* name = nameEdit()) name->clear();
            return;
        }
        if (acceptMode() == QFileDialog::AcceptOpen) {
            if (!info.isFile()) return refuse(QStringLiteral("No se encontró el archivo «%1».").arg(path));
            return answer(path);
        }
        static const QRegularExpression wildcards(QStringLiteral("[*?\"<>|:\\[\\]]"));
        const QString name = info.fileName();
        if (name.contains(wildcards) || name.startsWith(QLatin1Char('.')))
            return refuse(QStringLiteral("«%1» no sirve como nombre de archivo: use letras, números, guiones o "
                                         "espacios.")
                              .arg(name));
        const QFileInfo folder(info.absolutePath());
        if (!folder.isDir()) return refuse(QStringLiteral("La carpeta «%1» no existe.").arg(folder.filePath()));
        if (!folder.isWritable())
            return refuse(QStringLiteral("No se puede escribir en la carpeta «%1».").arg(folder.filePath()));
        answer(path);
    }

private:
    QLineEdit* nameEdit() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

    static QString withHome(const QString& typed) {
        if (typed == QLatin1String("~")) return QDir::homePath();
        if (typed.startsWith(QStringLiteral("~/"))) return QDir::homePath() + typed.mid(1);
        return typed;
    }

    void refuse(const QString& message) {
        _error->setText(message);
        _error->show();
    }

    void answer(const QString& path) {
        _error->hide();
        if (auto* layer = DialogLayer::of(this)) layer->close(path);
    }

    QLabel* _error = nullptr;
};

QFileDialog* baseDialog(const QString& title, const QStringList& extensions) {
    QFileDialog* dialog = new LayerFileDialog;
    // A plain widget inside the layer: no window of its own, no native dialog,
    // and no message box of its own for an existing file.
    dialog->setWindowFlags(Qt::Widget);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // The database folder is what these dialogs show most: nothing in them
    // may open a file to guess its icon (see the provider).
    static NameOnlyFileIconProvider iconProvider;
    dialog->setIconProvider(&iconProvider);
    dialog->setProxyModel(new SpanishFileColumns(dialog));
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
