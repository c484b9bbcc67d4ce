#pragma once
// Opens web addresses and local files with the desktop's handler.

#include <QUrl>

namespace platform {

class UrlLauncher {
public:
    static constexpr const char* kInterfaceName = "url_launcher";
    virtual ~UrlLauncher() = default;
    virtual bool canLaunch(const QUrl& url) = 0;
    virtual bool launch(const QUrl& url) = 0;
};

}  // namespace platform
