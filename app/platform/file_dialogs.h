#pragma once
// Choosing files: where to save a document and which file to open. Every
// file the user picks reaches the program through here; the answer is the
// chosen path, or none when the user cancelled.

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

// Only the presentation turns a window into a QPointer; below it the pointer
// is passed along as it came.
class QWidget;

namespace platform {

struct SaveFileRequest {
    QString title{};
    // The name offered in the dialog, without folders.
    QString suggestedName{};
    // Without the dot: "json". The answer always ends in it.
    QString extension{};
    // The window the dialog is modal to; none: the program's main window.
    QPointer<QWidget> context{};
};

struct OpenFileRequest {
    QString title{};
    // Without the dot; only files ending in one of them are offered.
    QStringList extensions{};
    QPointer<QWidget> context{};
};

struct ChooseFolderRequest {
    QString title{};
    // Where the dialog opens; empty: the documents folder.
    QString startFolder{};
    QPointer<QWidget> context{};
};

class FileDialogs {
public:
    static constexpr const char* kInterfaceName = "file_dialogs";
    virtual ~FileDialogs() = default;
    // The path to write to; none when cancelled.
    virtual QCoro::Task<std::optional<QString>> saveFile(SaveFileRequest request) = 0;
    // One existing file; none when cancelled.
    virtual QCoro::Task<std::optional<QString>> openFile(OpenFileRequest request) = 0;
    // An existing folder; none when cancelled.
    virtual QCoro::Task<std::optional<QString>> chooseFolder(ChooseFolderRequest request) = 0;
};

}  // namespace platform
