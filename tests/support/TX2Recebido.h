#pragma once
// A TX2 text as the manager reads what it received: a line ends at CR LF,
// at a lone CR or at a lone LF; a line's field name is what comes before its
// first "=". The tests of typed values count its lines, fields and
// recipients against a clean document's.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TX2Recebido
{
public:
    explicit TX2Recebido(const QString &texto);

    const QStringList &linhas() const { return m_linhas; }
    // Every line break of the text is CR LF.
    bool soCRLF() const { return m_soCRLF; }
    // Each line's field name (a line without "=" is its own name).
    QStringList nomes() const;
    // The values of the lines named nome (case ignored), in order.
    QStringList valores(const QString &nome) const;
    // The blocks that open with a line equal to abertura (case ignored), each
    // up to the next such line or the end.
    QList<TX2Recebido> blocos(const QString &abertura) const;
    // The lines of a forged record or field a typed value could carry: lines
    // that begin with one of marcas (case ignored).
    QStringList forjadas(const QStringList &marcas = Marcas()) const;

    // A typed value that would forge lines, fields and a recipient where its
    // breaks are not handled: base, then quebra before each of
    // "SALVARFORJADO", "INCLUIRFORJADO", "Forjado=1" and
    // "b@forjado.test".
    static QString Digitado(const QString &base, const QString &quebra);
    // What begins each forged line of Digitado.
    static QStringList Marcas();
    // What a typed value's breaks are, by row name: CR LF, LF, a lone CR,
    // the company's delimiter, the recipient separators and all of them at
    // once.
    static QList<QPair<QString, QString>> FormasDeQuebra();
    // The rows of a test of typed values, column "quebra" (QString), one per
    // form.
    static void Quebras();
    // Runs an update of the module's connection with :valor bound (a typed
    // value holding what no literal would carry).
    static void Gravar(const QString &update, const QString &valor);

private:
    TX2Recebido() = default;
    QStringList m_linhas;
    bool m_soCRLF = true;
};
