/*
 * Answers printer listings and print jobs from values the test sets beforehand, and keeps a record
 * of each job for the test to read afterwards. Settings, counter and records share one mutex,
 * taken by the setters, the getters and the service calls. An answer stays in force for later
 * calls until it is replaced.
 */
#pragma once
// A printing service in memory: the printers the test names, and what was
// sent to them. Safe to call from printSmart's worker thread.

#include "platform/printing.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <mutex>
#include <stdexcept>

class FakePrinting final : public platform::Printing {
public:
    struct Sent {
        QString printer;
        QString path;
        QString jobName;
        QByteArray bytes;
        QFile::Permissions permissions;
        QSizeF pagePoints;  // the paper asked of the queue
    };

    explicit FakePrinting(QStringList names = {}) : _names(std::move(names)) {}

    // What the next jobs get back: a job id, or 0 with the service's text.
    void answerWith(int jobId, QString error = {}, bool ok = true) {
        std::lock_guard lock(_mutex);
        _jobId = jobId;
        _error = std::move(error);
        _ok = ok;
    }
    void setNames(QStringList names) {
        std::lock_guard lock(_mutex);
        _names = std::move(names);
    }
    void failListing(QString error) {
        std::lock_guard lock(_mutex);
        // An empty text lets listings succeed again.
        _listError = std::move(error);
    }

    int listings() const {
        std::lock_guard lock(_mutex);
        return _listings;
    }
    std::vector<Sent> sent() const {
        // Returned by value, so the test can walk the records while another thread adds a job.
        std::lock_guard lock(_mutex);
        return _sent;
    }
    // Takes no lock of its own: the two getters each lock the mutex, which is not recursive.
    int calls() const { return listings() + int(sent().size()); }

    std::vector<platform::PrinterInfo> listPrinters() override {
        std::lock_guard lock(_mutex);
        // Counted before the failure check, so a listing that throws is included in listings().
        ++_listings;
        if (!_listError.isEmpty()) throw std::runtime_error(_listError.toStdString());
        std::vector<platform::PrinterInfo> printers;
        for (const QString& name : _names) {
            platform::PrinterInfo printer;
            printer.name = name;
            printers.push_back(printer);
        }
        return printers;
    }

    platform::PrintResult printPdf(const QString& printerName, const QString& pdfPath, const QString& jobName,
                                   const QSizeF& pagePoints) override {
        // Permissions and content are taken during the call, so the test can check them even if
        // the caller deletes the PDF afterwards. A file that cannot be opened leaves `bytes`
        // empty, and the job is still recorded.
        Sent sent{printerName, pdfPath, jobName, {}, QFile::permissions(pdfPath), pagePoints};
        QFile file(pdfPath);
        if (file.open(QIODevice::ReadOnly)) sent.bytes = file.readAll();
        // Taken only after the file is read, as that works on local values alone.
        std::lock_guard lock(_mutex);
        _sent.push_back(std::move(sent));
        platform::PrintResult result;
        // Success needs both the flag and a positive id: answerWith(0, "x") gives ok false, and so
        // does answerWith(5, {}, false), which still hands back job 5.
        result.ok = _ok && _jobId > 0;
        result.jobId = _jobId;
        result.error = _error;
        return result;
    }

private:
    mutable std::mutex _mutex;
    QStringList _names;
    int _jobId = 7;
    QString _error;
    bool _ok = true;
    QString _listError;
    int _listings = 0;
    std::vector<Sent> _sent;
};
