/*
 * Fetches a PDF over HTTP straight into a file, blocking the caller in a local event loop. The
 * handlers in baixar share the error text, the signature flag and the status: each part received
 * is checked and written, and the first failure ends the loop. After the loop the remaining bytes
 * are read and the outcome is judged once more, and only then does the file get its final name.
 */
#include "edoc/core/DownloadPdf.h"
#include "edoc/core/ExportaXml.h"

#include "framework/core/U_RotinasTexto.h"
#include "platform/core/Exceptions.h"
#include "platform/core/HttpClient.h"
#include "platform/core/PrivateTempFolder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

// Constructor and destructor are defined here because the header only forward-declares
// QNetworkAccessManager, and unique_ptr needs the complete type to delete it.
TDownloadPdf::TDownloadPdf() = default;
TDownloadPdf::~TDownloadPdf() = default;

QString TDownloadPdf::baixar(const QString &endereco, const QString &nome)
{
    const QUrl url(endereco.trimmed(), QUrl::StrictMode);
    if (!HttpClient::IsHttpUrl(url))
        throw Exception(
            QCoreApplication::translate("DownloadPdf", "endereço do PDF recusado (%1)").arg(TrechoResposta(endereco)));
    const QString destino = PrivateTempFolder::FilePath(NomeArquivoValido(nome));

    // Opened before the request, so a folder that cannot be written fails without contacting the
    // peer. Until commit the data sits in a temporary file, which is discarded on any early exit.
    QSaveFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw Exception(
            QCoreApplication::translate("DownloadPdf",
                                        "não foi possível gravar %1: %2").arg(destino, arquivo.errorString()));

    if (trace)
        trace(MaskSecrets(QStringLiteral("GET ") + url.toString()));
    if (!m_manager)
        m_manager = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest req(url);
    // A redirect is not followed; its 3xx status then fails the 2xx check below.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    std::unique_ptr<QNetworkReply> reply(m_manager->get(req));
    // The body goes to the file as it arrives; the reply never holds it whole.
    reply->setReadBufferSize(64 * 1024);

    QString erro;
    QByteArray inicio;
    bool assinatura = false;
    int status = 0;
    qint64 bytes = 0;

    // Declared after the reply and so destroyed before it, which cuts the connections made with
    // the loop as context while the captured locals still exist.
    QEventLoop loop;
    // Leaving the loop is enough: the reply is dropped unread, which ends
    // the transfer.
    const auto falhar = [&](const QString &motivo) {
        // Keeps the first reason; later signals caused by the same failure do not overwrite it.
        if (erro.isEmpty())
            erro = motivo;
        loop.quit();
    };
    const auto receber = [&] {
        if (!erro.isEmpty())
            return;
        const QByteArray parte = reply->readAll();
        if (parte.isEmpty())
            return;
        if (!assinatura) {
            // Collects only up to the window: with 1000 bytes held, the next part adds at most 24.
            // Accumulating also finds a signature split between two parts.
            inicio += parte.left(kJanelaAssinatura - inicio.size());
            if (inicio.contains("%PDF-"))
                assinatura = true;
            else if (inicio.size() >= kJanelaAssinatura)
                return falhar(QStringLiteral("a resposta não é um documento PDF"));
        }
        if (arquivo.write(parte) != parte.size())
            return falhar(QStringLiteral("não foi possível gravar %1: %2").arg(destino, arquivo.errorString()));
        bytes += parte.size();
    };

    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        falhar(QStringLiteral("tempo de espera esgotado"));
    });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 0 && (status < 200 || status >= 300))
            falhar(QStringLiteral("HTTP %1").arg(status));
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, receber);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Started once and not renewed by arriving data, so the limit covers the whole transfer.
    timer.start(timeoutMs > 0 ? timeoutMs : HttpClient::DefaultTimeoutMs());
    // A reply that has already finished would not signal again, and the loop would then wait for
    // the timer.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    // Takes what is still buffered when the loop ends; it does nothing after a failure.
    receber();
    if (erro.isEmpty()) {
        // A body shorter than the window and without the signature is caught only here.
        status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError)
            erro = reply->errorString();
        else if (status < 200 || status >= 300)
            erro = QStringLiteral("HTTP %1").arg(status);
        else if (!assinatura)
            erro = QStringLiteral("a resposta não é um documento PDF");
    }
    if (trace)
        trace(QStringLiteral("%1 %2 bytes %3").arg(status).arg(bytes).arg(erro));
    if (!erro.isEmpty()) {
        arquivo.cancelWriting();
        throw Exception(erro);
    }
    if (!arquivo.commit())
        throw Exception(
            QCoreApplication::translate("DownloadPdf",
                                        "não foi possível gravar %1: %2").arg(destino, arquivo.errorString()));
    return destino;
}
