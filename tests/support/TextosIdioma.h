#pragma once
// What a clerk reads of the module in a language other than Portuguese,
// and whether any of it stayed Portuguese. The texts a window shows (its
// title, labels, buttons, group boxes, tab titles, combo items, grid
// titles, tool tips), the lines of a log and the texts of the boxes asked
// are held against the English catalogue (translations/kaldo_mdfe_en.ts): a
// text is Portuguese when it holds a letter English does not write (ã, ç,
// é...), a word the catalogue's Portuguese texts use and its English ones
// never do, or when it is one of the catalogue's Portuguese texts shown as
// written though the catalogue translates it. The data a text carries (the
// demo's names, the manager's own answers) is taken out first. A recording
// translator, installed before the module's, names every text the module
// asked a translation of and no translation answered.
#include "platform/DBCtrls.h"
#include "support/BuildPaths.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTranslator>
#include <QWidget>
#include <QXmlStreamReader>
#include <algorithm>

namespace TextosIdioma {

// The English catalogue of the module's texts.
class Catalogo
{
public:
    Catalogo()
    {
        QFile arquivo(QString::fromUtf8(kKaldoTranslationsDir) + QStringLiteral("/kaldo_mdfe_en.ts"));
        if (!arquivo.open(QIODevice::ReadOnly))
            qFatal("translation catalogue not readable: %s", qPrintable(arquivo.fileName()));
        QXmlStreamReader xml(&arquivo);
        QString fonte;
        QSet<QString> palavrasIngles;
        // A text one context translates and another keeps as written, or
        // one the English texts write ("Data"), may be English already.
        QSet<QString> mesmos;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source")) {
                fonte = texto(xml);
            } else if (xml.name() == QLatin1String("translation")) {
                const QString traducao = texto(xml);
                (traducao != fonte ? m_traduzidos : mesmos).insert(fonte.trimmed());
                mesmos.insert(traducao.trimmed());
                for (const QString &p : palavras(fonte))
                    m_palavrasFonte.insert(p);
                for (const QString &p : palavras(traducao))
                    palavrasIngles.insert(p);
            }
        }
        if (xml.hasError() || m_traduzidos.isEmpty())
            qFatal("translation catalogue not read: %s %s", qPrintable(arquivo.fileName()), qPrintable(xml.errorString()));
        for (const QString &p : palavrasIngles)
            m_palavrasFonte.remove(p);
        for (const QString &t : mesmos)
            m_traduzidos.remove(t);
    }

    // The text of the element at hand; lupdate writes a control character
    // as <byte value="xd"/>.
    static QString texto(QXmlStreamReader &xml)
    {
        QString t;
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::Characters:
                t += xml.text();
                break;
            case QXmlStreamReader::StartElement:
                if (xml.name() == QLatin1String("byte"))
                    t += QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUShort(nullptr, 16));
                break;
            case QXmlStreamReader::EndElement:
                if (xml.name() != QLatin1String("byte"))
                    return t;
                break;
            default:
                break;
            }
        }
        return t;
    }

    static QStringList palavras(const QString &texto)
    {
        QStringList lista;
        static const QRegularExpression palavra(QStringLiteral("\\p{L}{2,}"));
        for (auto it = palavra.globalMatch(texto); it.hasNext();)
            lista << it.next().captured().toLower();
        return lista;
    }

    // Why `texto` reads as Portuguese, empty when it does not: a letter
    // English does not write or a word only the Portuguese texts use (in
    // `resto`, the text without its data), or the text is a Portuguese text
    // of the catalogue as written.
    QString motivo(const QString &texto, const QString &resto) const
    {
        static const QRegularExpression letra(QStringLiteral("[ãõçáéíóúâêôàÃÕÇÁÉÍÓÚÂÊÔÀ]"));
        if (const QRegularExpressionMatch m = letra.match(resto); m.hasMatch())
            return QStringLiteral("letra \"%1\"").arg(m.captured());
        for (const QString &p : palavras(resto)) {
            if (m_palavrasFonte.contains(p))
                return QStringLiteral("palavra \"%1\"").arg(p);
        }
        if (m_traduzidos.contains(texto.trimmed()))
            return QStringLiteral("texto do catálogo");
        return {};
    }
    QString motivo(const QString &texto) const { return motivo(texto, texto); }

private:
    QSet<QString> m_traduzidos;
    QSet<QString> m_palavrasFonte;
};

// One text a clerk reads, and where.
struct Texto
{
    QString onde;
    QString texto;
};

inline QString semAtalho(QString texto)
{
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texto;
}

inline QString textoPlano(const QString &texto)
{
    if (!Qt::mightBeRichText(texto))
        return texto;
    QTextDocument d;
    d.setHtml(texto);
    return d.toPlainText();
}

inline QString nomeDe(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The data-aware controls that show a record's value (and an edit its
// value as tool tip too), not a text of the module.
inline bool MostraDado(const QWidget *w)
{
    return dynamic_cast<const TDBEdit *>(w) || dynamic_cast<const TDBMemo *>(w) || dynamic_cast<const TcxDBDateEdit *>(w)
           || dynamic_cast<const TDBLookupComboBox *>(w);
}

// The texts the shown parts of `janela` show. The widgets named in `dados`
// and the data-aware controls show the records' data, not the module's
// texts, and are left out.
inline QList<Texto> DaJanela(QWidget *janela, const QStringList &dados = {})
{
    QList<Texto> textos;
    const auto junta = [&](const QWidget *w, const QString &parte, const QString &texto) {
        const QString t = semAtalho(textoPlano(texto)).trimmed();
        if (!t.isEmpty())
            textos << Texto{nomeDe(janela) + QLatin1Char('/') + nomeDe(w) + parte, t};
    };
    junta(janela, QStringLiteral(" (título)"), janela->windowTitle());
    QList<QWidget *> partes = janela->findChildren<QWidget *>();
    partes.prepend(janela);
    for (QWidget *w : partes) {
        if (!w->isVisible() || dados.contains(w->objectName()) || MostraDado(w))
            continue;
        if (w != janela && w->isWindow())
            continue;
        junta(w, QStringLiteral(" (dica)"), w->toolTip());
        if (auto *rotulo = qobject_cast<QLabel *>(w))
            junta(w, QString(), rotulo->text());
        else if (auto *botao = qobject_cast<QAbstractButton *>(w))
            junta(w, QString(), botao->text());
        else if (auto *grupo = qobject_cast<QGroupBox *>(w))
            junta(w, QString(), grupo->title());
        else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                junta(w, QStringLiteral(" (item %1)").arg(i), combo->itemText(i));
        } else if (auto *abas = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < abas->count(); ++i) {
                if (abas->isTabVisible(i)) {
                    junta(w, QStringLiteral(" (aba %1)").arg(i), abas->tabText(i));
                    junta(w, QStringLiteral(" (dica da aba %1)").arg(i), abas->tabToolTip(i));
                }
            }
        } else if (auto *grade = qobject_cast<QTableView *>(w); grade && grade->model()) {
            for (int c = 0; c < grade->model()->columnCount(); ++c) {
                if (!grade->isColumnHidden(c) && !grade->horizontalHeader()->isHidden())
                    junta(w, QStringLiteral(" (título %1)").arg(c),
                          grade->model()->headerData(c, Qt::Horizontal).toString());
            }
        }
    }
    return textos;
}

// The lines of a log, each as a text.
inline QList<Texto> DoLog(const QString &onde, const QString &log)
{
    QList<Texto> textos;
    const QStringList linhas = log.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (!linhas.at(i).trimmed().isEmpty())
            textos << Texto{QStringLiteral("%1, linha %2").arg(onde).arg(i + 1), linhas.at(i).trimmed()};
    }
    return textos;
}

// The texts that stayed Portuguese, each with where it shows and why, once
// the data in `dados` (longest first) is taken out of it.
inline QStringList Portugueses(const QList<Texto> &textos, const Catalogo &catalogo, QStringList dados = {})
{
    std::sort(dados.begin(), dados.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QStringList achados;
    for (const Texto &t : textos) {
        QString resto = t.texto;
        for (const QString &d : dados) {
            if (!d.trimmed().isEmpty())
                resto.replace(d, QStringLiteral(" "), Qt::CaseInsensitive);
        }
        const QString motivo = catalogo.motivo(t.texto, resto);
        if (!motivo.isEmpty())
            achados << QStringLiteral("%1: \"%2\" (%3)").arg(t.onde, t.texto, motivo);
    }
    achados.removeDuplicates();
    return achados;
}

// Installed before the module's translators, it is asked last: it hears
// every text no translation answered, and answers nothing.
class TradutorVigia : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *contexto, const char *fonte, const char *desambiguacao, int) const override
    {
        if (fonte && *fonte) {
            QMutexLocker trava(&m_trava);
            m_faltas << QStringLiteral("%1: \"%2\"%3")
                            .arg(QString::fromUtf8(contexto), QString::fromUtf8(fonte),
                                 desambiguacao && *desambiguacao
                                     ? QStringLiteral(" (%1)").arg(QString::fromUtf8(desambiguacao))
                                     : QString());
            m_fontes << QString::fromUtf8(fonte);
        }
        return {};
    }
    // The module's texts among them: those that read as Portuguese.
    QStringList Faltas(const Catalogo &catalogo) const
    {
        QMutexLocker trava(&m_trava);
        QStringList faltas;
        for (qsizetype i = 0; i < m_fontes.size(); ++i) {
            if (!catalogo.motivo(m_fontes.at(i)).isEmpty())
                faltas << m_faltas.at(i);
        }
        faltas.removeDuplicates();
        return faltas;
    }
    void Limpa()
    {
        QMutexLocker trava(&m_trava);
        m_faltas.clear();
        m_fontes.clear();
    }

private:
    mutable QMutex m_trava;
    mutable QStringList m_faltas;
    mutable QStringList m_fontes;
};

} // namespace TextosIdioma
