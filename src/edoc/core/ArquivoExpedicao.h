#pragma once
// The expedition layout file of one invoice, without the console: the
// client's layout (fields in order, per-field format, file kind) over the
// expedition rows of the invoice, written as fixed-position, separated,
// CSV or JSON text, in Windows-1252 with CR LF records (the JSON array on
// one line, members in layout order). The number, date and text formats of the layout
// are the database's (to_char, rpad): the database formats of a row are
// read in one statement.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

class TDataSet;

struct CampoExpedicao
{
    QString campo;    // column of V_DADOS_LAYOUT_ARQUIVO_EXP_REC
    QString titulo;   // its heading (DESCRICAO), the data column's name
    QString formato;  // the layout field's FORMATO
};

// The file's extension by the layout's kind letter; empty for a kind that
// builds no file.
QString ExtensaoArquivoExpedicao(const QString &tipo);

// A date re-written with a format of the suite's date notation (d, dd, m,
// mm, yy, yyyy, h, hh, n, nn, s, ss; "mm" right after an hour is minutes;
// text in quotes and other characters are kept).
QString FormatarDataLayout(const QDateTime &data, const QString &formato);
// The edit mask applied to a text: 0, 9, # and the letter codes take the
// text's characters in order (a blank when it runs out); other mask
// characters are literals, which also skip the same character in the text.
QString AplicarMascaraLayout(const QString &mascara, const QString &valor);
// The text padded with blanks or cut to exactly the format's length (a
// single blank for an empty text).
QString FormatarTextoLayout(const QString &formato, const QString &valor);
// A text in the short date format "dd/mm/yyyy" (one- or two-digit day and
// month, four-digit year), as a date; invalid otherwise.
QDate DataCurtaLayout(const QString &texto);

// The SQL of the database formats: a number with a layout format, and a
// "DD/MM/YYYY HH24:MI:SS" text with a date format; %1 the parameter suffix.
QString ExpressaoNumeroLayout(int indice);
QString ExpressaoDataLayout(int indice);

class TArquivoExpedicao
{
public:
    explicit TArquivoExpedicao(QList<CampoExpedicao> campos);

    // The file of the data rows (columns in the layout's order) for the
    // kind letter. A failure raises its message; rotuloCampo() then names
    // the field being formatted (position " - " heading).
    QByteArray gerar(const QString &tipo, TDataSet &dados);
    const QString &rotuloCampo() const { return m_rotulo; }
    // Database statements run by the last gerar (one per row at most).
    int comandos() const { return m_comandos; }

private:
    enum class Tipo { Numero, TextoFixo, Data, Hora, Zeros, Simples };
    struct Celula
    {
        Tipo tipo;
        QVariant valor;
        QString formatado;  // the database's format, when asked
    };
    Tipo tipoCampo(int coluna, const TDataSet &dados) const;
    QList<Celula> formatarLinha(TDataSet &dados, int linha, const QString &tipo, bool curtas);
    QString regraCompleta(int n, const Celula &c, bool aparar) const;
    QString regraCurta(int n, const Celula &c, const QChar &separador, bool texto) const;
    QString reescreverData(const QString &valor, const QString &formato) const;
    void rotular(int n);

    QList<CampoExpedicao> m_campos;
    QList<Tipo> m_tipos;
    QString m_rotulo;
    int m_comandos = 0;
};
