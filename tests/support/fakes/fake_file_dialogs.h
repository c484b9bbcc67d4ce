#pragma once
// File dialogs that answer at once with what the test told them: a path, or
// a cancel. Every request is kept for the test to look at.

#include "platform/file_dialogs.h"

#include <deque>
#include <vector>

class FakeFileDialogs final : public platform::FileDialogs {
public:
    // The next dialog answers `path`; std::nullopt answers a cancel. Without
    // an answer queued, a dialog is cancelled.
    void answer(std::optional<QString> path) { _answers.push_back(std::move(path)); }

    const std::vector<platform::SaveFileRequest>& saves() const { return _saves; }
    const std::vector<platform::OpenFileRequest>& opens() const { return _opens; }
    const std::vector<platform::ChooseFolderRequest>& folders() const { return _folders; }
    int shown() const { return int(_saves.size() + _opens.size() + _folders.size()); }

    QCoro::Task<std::optional<QString>> saveFile(platform::SaveFileRequest request) override {
        _saves.push_back(request);
        co_return next();
    }
    QCoro::Task<std::optional<QString>> openFile(platform::OpenFileRequest request) override {
        _opens.push_back(request);
        co_return next();
    }
    QCoro::Task<std::optional<QString>> chooseFolder(platform::ChooseFolderRequest request) override {
        _folders.push_back(request);
        co_return next();
    }

private:
    std::optional<QString> next() {
        if (_answers.empty()) return std::nullopt;
        std::optional<QString> path = _answers.front();
        _answers.pop_front();
        return path;
    }

    std::deque<std::optional<QString>> _answers;
    std::vector<platform::SaveFileRequest> _saves;
    std::vector<platform::OpenFileRequest> _opens;
    std::vector<platform::ChooseFolderRequest> _folders;
};
