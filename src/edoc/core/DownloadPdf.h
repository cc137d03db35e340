#pragma once
// Download of a PDF whose address the e-document manager handed back. The
// address is a peer's text, so only http and https are followed, with a
// plain client (no manager cookie, no redirect) under the time-out. The body
// streams into a temporary file of the private folder, and the file takes
// its name only when the answer was a 2xx whose first 1024 bytes hold
// "%PDF-": a failed download never leaves a file that looks good, and an
// older file of the same name stays as it was.
#include <QString>
#include <functional>
#include <memory>

class QNetworkAccessManager;

class TDownloadPdf
{
public:
    TDownloadPdf();
    ~TDownloadPdf();
    TDownloadPdf(const TDownloadPdf &) = delete;
    TDownloadPdf &operator=(const TDownloadPdf &) = delete;

    // Downloads endereco into the private folder under the file-name part of
    // nome; returns the file's path. Raises Exception with the reason when
    // no PDF was kept.
    QString baixar(const QString &endereco, const QString &nome);

    int timeoutMs = 0;  // 0: the deployment's HTTP time-out
    std::function<void(const QString &)> trace;

    // Bytes looked at for the PDF signature.
    static constexpr int kJanelaAssinatura = 1024;

private:
    // One manager per downloader, so a batch reuses the peer's connection.
    std::unique_ptr<QNetworkAccessManager> m_manager;
};
