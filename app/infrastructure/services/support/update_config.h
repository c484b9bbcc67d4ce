#pragma once
// What the update and version features need of the installation: the web
// host of the version manifest (https only), the store product id, the
// installer's file name prefix and the manifest channel this build reads;
// the remote-desktop tool's own ID/relay server and its download page.
// Deployment data beside the cloud endpoints in "cloud.json"; never compiled in.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

struct UpdateConfig {
    QString webHost;  // https origin without a trailing slash; empty: no updates
    QString storeProductId;
    QString installerPrefix = QStringLiteral("TolvanoPOS_");
    QString channel = QStringLiteral("linux");
    // Used when the manifest names no server; an empty host runs the tool
    // on its own public servers.
    QString remoteDesktopHost;
    QString remoteDesktopKey = QStringLiteral("Hq3Vn8Rz2Lw6Dk0Mf4Tx9Bc1Pj5Gs7Ya2Ue8Io3Nh6K=");
    QString remoteDesktopDownloadPage = QStringLiteral("https://rustdesk.com/download");
    QString problem;  // why the web host was refused; names keys, never values

    // The program's page in the store; none without a product id.
    std::optional<QUrl> storePage() const;
    // "/novedades" on the web host; none without a host.
    std::optional<QUrl> releaseNotesPage() const;

    static UpdateConfig parse(const QByteArray& bytes);
    // The same places as the cloud configuration: the support folder first,
    // then "data/" in the program folder.
    static UpdateConfig load(const QString& supportFolder, const QString& programFolder);

    // The configuration of the running installation, read once.
    static const UpdateConfig& current();
    // For tests and the start-up: replaces what current() answers.
    static void setCurrent(std::optional<UpdateConfig> config);
};
