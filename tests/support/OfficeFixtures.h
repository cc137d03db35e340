#pragma once
// Office documents for tests: small DOCX and ODT packages built in memory
// (markers split over runs, in table cells, headers and frames), an entry
// read back from a written copy, its text without markup, and a runner that
// stands in for LibreOffice and the print spooler.
#include "platform/core/DocumentoOffice.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace OfficeFixtures {

using Entradas = QList<QPair<QString, QByteArray>>;

// A zip with the entries in order ("mimetype" stored, the rest deflated).
QByteArray Zip(const Entradas &entradas);
// One entry of a zip file on disk; empty when missing.
QByteArray Entrada(const QString &arquivo, const QString &nome);
// The entry's text nodes joined, entities read (what a reader sees).
QString TextoXml(const QByteArray &xml);

// A DOCX whose body paragraph holds bodyRuns as separate <w:r> runs, a table
// cell paragraph holding cellRuns, and a header holding headerRuns.
QByteArray Docx(const QStringList &bodyRuns, const QStringList &cellRuns, const QStringList &headerRuns);
// An ODT whose paragraph holds bodyRuns as <text:span>s, a table cell and a
// frame's text box holding cellRuns, and the master page's header (in
// styles.xml) holding headerRuns.
QByteArray Odt(const QStringList &bodyRuns, const QStringList &cellRuns, const QStringList &headerRuns);

// LibreOffice and the spooler as a test sees them: every run recorded;
// conversions write a small file where LibreOffice would; "lp" answers 0.
class ExecutorGravador : public Office::Executor
{
public:
    ExecutorGravador();
    ~ExecutorGravador() override;
    QString Localiza(const QString &programa) override;
    Office::ResultadoProcesso Executa(const QString &programa, const QStringList &argumentos, int timeoutMs) override;

    bool libreOfficeInstalado = true;
    struct Execucao
    {
        QString programa;
        QStringList argumentos;
    };
    QList<Execucao> execucoes;
    // The "lp" runs: the file, the printer and the copies of each.
    QList<Execucao> impressoes() const;

private:
    Office::Executor *m_anterior;
};

} // namespace OfficeFixtures
