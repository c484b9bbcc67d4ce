#pragma once
// The file dialogs of the program: Qt's own file dialog shown as a layer of
// the window's dialog host, never as a window of its own.

#include "platform/file_dialogs.h"

class QFileDialog;

class DialogHostFileDialogs final : public platform::FileDialogs {
public:
    QCoro::Task<std::optional<QString>> saveFile(platform::SaveFileRequest request) override;
    QCoro::Task<std::optional<QString>> openFile(platform::OpenFileRequest request) override;
    QCoro::Task<std::optional<QString>> chooseFolder(platform::ChooseFolderRequest request) override;

    // The dialog as it is shown, for tests and the screenshot tool; the
    // caller owns it until it is presented.
    static QFileDialog* saveDialog(const platform::SaveFileRequest& request);
    static QFileDialog* openDialog(const platform::OpenFileRequest& request);
    static QFileDialog* folderDialog(const platform::ChooseFolderRequest& request);
};
