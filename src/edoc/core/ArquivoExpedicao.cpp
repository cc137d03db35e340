/*
 * Turns the rows of a data set into the bytes of a layout file. gerar first classes the columns by
 * data type and heading; JSON is then built directly, while for the other kinds formatarLinha has
 * the database format a row's cells and regraCompleta or regraCurta makes the final text of each.
 * The choice between those two rules is made in gerar and mirrored in formatarLinha, so both must
 * change together. m_rotulo follows the field being worked on, so that it still names that field
 * after an exception.
 */
#include "edoc/core/ArquivoExpedicao.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/JsonOrdenado.h"
#include "platform/core/TDataSet.h"
#include "platform/core/TQuery.h"

#include <QRegularExpression>

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// Under regraCompleta, a format starting with 0 or 9 sends even a text column through the
// database's number expression.
bool comecaNumero(const QString &formato)
{
    return formato.startsWith(QLatin1Char('0')) || formato.startsWith(QLatin1Char('9'));
}

// The value as the layout reads it.
QString textoValor(const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime d = v.toDateTime();
        // Midnight counts as no time, which leaves a plain date that DataCurtaLayout accepts; a
        // text such as 05/03/2024 14:07:00 does not match there and is not rewritten.
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                       : d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Only these three types count as numbers; a column of another type is classed by its heading in
// tipoCampo.
bool numerica(TFieldType tipo)
{
    return tipo == TFieldType::ftFloat || tipo == TFieldType::ftCurrency || tipo == TFieldType::ftBCD;
}

} // namespace

QString ExtensaoArquivoExpedicao(const QString &tipo)
{
    if (tipo == QLatin1String("F") || tipo == QLatin1String("P") || tipo == QLatin1String("T")
        || tipo == QLatin1String("I"))
        return QStringLiteral(".txt");
    if (tipo == QLatin1String("E"))
        return QStringLiteral(".csv");
    if (tipo == QLatin1String("J"))
        return QStringLiteral(".json");
    return QString();
}

QString FormatarDataLayout(const QDateTime &data, const QString &formato)
{
    QString out;
    bool depoisDeHora = false;
    const auto dois = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    for (int i = 0; i < formato.size();) {
        const QChar c = formato.at(i);
        const QChar baixa = c.toLower();
        // The run length selects the short or long form; case is ignored, so "Mm" is one
        // two-letter code.
        int n = 1;
        while (i + n < formato.size() && formato.at(i + n).toLower() == baixa)
            ++n;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int fim = formato.indexOf(c, i + 1);
            // Without a closing quote, the rest of the format is literal text.
            const int ate = fim < 0 ? formato.size() : fim;
            out += formato.mid(i + 1, ate - i - 1);
            i = ate + 1;
            continue;
        }
        if (baixa == QLatin1Char('y')) {
            out += n >= 3 ? QString::number(data.date().year()) : dois(data.date().year() % 100);
        } else if (baixa == QLatin1Char('d')) {
            out += n >= 2 ? dois(data.date().day()) : QString::number(data.date().day());
        } else if (baixa == QLatin1Char('m')) {
            // The flag set by an hour survives the separator and is cleared by the next m. With 5
            // March 2024 14:07, "dd/mm/yyyy hh:mm" gives 05/03/2024 14:07: the first mm is the
            // month, the second the minutes.
            const int v = depoisDeHora ? data.time().minute() : data.date().month();
            out += n >= 2 ? dois(v) : QString::number(v);
            depoisDeHora = false;
        } else if (baixa == QLatin1Char('h')) {
            out += n >= 2 ? dois(data.time().hour()) : QString::number(data.time().hour());
            depoisDeHora = true;
        } else if (baixa == QLatin1Char('n')) {
            out += n >= 2 ? dois(data.time().minute()) : QString::number(data.time().minute());
        } else if (baixa == QLatin1Char('s')) {
            out += n >= 2 ? dois(data.time().second()) : QString::number(data.time().second());
        } else {
            out += formato.mid(i, n);
        }
        i += n;
    }
    return out;
}

// With mask "99.99", both "1234" and "12.34" give "12.34", since a literal already present in the
// text is consumed with it; "12" gives "12." and two blanks. Characters left over after the mask
// ends are dropped.
QString AplicarMascaraLayout(const QString &mascara, const QString &valor)
{
    static const QString codigos = QStringLiteral("09#LlAaCc");
    QString out;
    int j = 0;
    for (const QChar m : mascara) {
        if (codigos.contains(m)) {
            out += j < valor.size() ? valor.at(j++) : QLatin1Char(' ');
        } else {
            out += m;
            if (j < valor.size() && valor.at(j) == m)
                ++j;
        }
    }
    return out;
}

// Only the length of the format matters here: a five-character format turns "Ana" into "Ana" plus
// two blanks and "Mariana" into "Maria".
QString FormatarTextoLayout(const QString &formato, const QString &valor)
{
    const QString texto = valor.isEmpty() ? QStringLiteral(" ") : valor;
    return texto.leftJustified(formato.size(), QLatin1Char(' '), true);
}

QDate DataCurtaLayout(const QString &texto)
{
    static const QRegularExpression data(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = data.match(texto);
    if (!m.hasMatch())
        return QDate();
    // The pattern checks digits only; an impossible day such as 31/02/2024 matches it but still
    // gives an invalid QDate.
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

// FM drops to_char's own padding, lpad brings the text to the mask's length, cutting what is
// longer, and trim removes the blanks lpad added. So 7 gives "0007" with mask 0000 and just "7"
// with mask 9999.
QString ExpressaoNumeroLayout(int indice)
{
    return QStringLiteral("trim(lpad(to_char(cast(:v%1 as numeric), 'FM' || :m%1), length(:l%1)))").arg(indice);
}

// The input pattern is fixed to the text textoValor writes for a date and time; the layout's
// format is used only for the output.
QString ExpressaoDataLayout(int indice)
{
    return QStringLiteral("to_char(to_timestamp(:v%1, 'DD/MM/YYYY HH24:MI:SS'), :m%1)").arg(indice);
}

TArquivoExpedicao::TArquivoExpedicao(QList<CampoExpedicao> campos) : m_campos(std::move(campos)) {}

// The order of the tests decides. A numeric column is a number whatever its heading, and "Data e
// Hora" is a date because the Data prefix is tested before HORA. The prefixes are case-sensitive,
// while HORA is found anywhere in either case.
TArquivoExpedicao::Tipo TArquivoExpedicao::tipoCampo(int coluna, const TDataSet &dados) const
{
    const QString &h = m_campos.at(coluna).titulo;
    if (numerica(dados.Fields(coluna).DataType()))
        return Tipo::Numero;
    if (h.left(10) == QLatin1String("Texto Fixo"))
        return Tipo::TextoFixo;
    if (h.left(4) == QLatin1String("Data"))
        return Tipo::Data;
    if (h.toUpper().contains(QLatin1String("HORA")))
        return Tipo::Hora;
    if (h.left(5) == QLatin1String("Zeros"))
        return Tipo::Zeros;
    return Tipo::Simples;
}

void TArquivoExpedicao::rotular(int n)
{
    m_rotulo = QString::number(n + 1) + QStringLiteral(" - ") + m_campos.at(n).titulo;
}

// A null result tells the callers to keep their text. It comes back when valor is not a short
// date, and also when the format is empty, as nothing is then appended.
QString TArquivoExpedicao::reescreverData(const QString &valor, const QString &formato) const
{
    const QDate d = DataCurtaLayout(valor);
    return d.isValid() ? FormatarDataLayout(QDateTime(d, QTime(0, 0)), formato) : QString();
}

QList<TArquivoExpedicao::Celula> TArquivoExpedicao::formatarLinha(TDataSet &dados, int linha, const QString &tipo,
                                                                  bool curtas)
{
    // Which cells take a database format, by the rules of their position.
    enum class Pedido { Nenhum, Numero, Data };
    QList<Celula> celulas;
    QList<Pedido> pedidos;
    for (int n = 0; n < m_campos.size(); ++n) {
        const QString &f = m_campos.at(n).formato;
        Celula c{m_tipos.at(n), dados.ValueAt(linha, n), QString()};
        // Must agree with the choice in gerar: where regraCompleta is used it reads formatado for
        // 0 and 9 formats, which stays empty unless the request is made here. T uses the short
        // rule even for its first column.
        const bool completa = tipo == QLatin1String("F") || tipo == QLatin1String("E")
                              || (n == 0 && tipo != QLatin1String("T"));
        Pedido p = Pedido::Nenhum;
        if (tipo == QLatin1String("J")) {
        } else if (c.tipo == Tipo::Numero) {
            if (!c.valor.isNull())
                p = Pedido::Numero;
        } else if (c.tipo == Tipo::Hora) {
            if (!c.valor.isNull())
                p = Pedido::Data;
        } else if (completa && (c.tipo == Tipo::Simples || c.tipo == Tipo::Zeros) && comecaNumero(f)) {
            p = Pedido::Numero;
            // A null under such a format is written as zero, so 000 yields "000" instead of an
            // empty cell.
            if (c.valor.isNull())
                c.valor = 0;
        }
        Q_UNUSED(curtas);
        celulas << c;
        pedidos << p;
    }
    QStringList colunas;
    for (int n = 0; n < pedidos.size(); ++n) {
        if (pedidos.at(n) == Pedido::Numero)
            colunas << ExpressaoNumeroLayout(n) + QStringLiteral(" c%1").arg(n);
        else if (pedidos.at(n) == Pedido::Data)
            colunas << ExpressaoDataLayout(n) + QStringLiteral(" c%1").arg(n);
    }
    if (colunas.isEmpty())
        return celulas;
    const auto preparar = [&](TQuery &q, int n) {
        const QString &f = m_campos.at(n).formato;
        if (pedidos.at(n) == Pedido::Numero) {
            // to_char wants a point as the decimal mark, and the expression adds FM itself. The
            // comma returns in resultado: 12.5 with "0000,00" is asked as "0000.00", comes back as
            // "0012.50" and becomes "0012,50".
            const QString mascara = QString(f).replace(QLatin1Char(','), QLatin1Char('.')).remove(QStringLiteral("FM"));
            const QVariant v = celulas.at(n).valor;
            // Seventeen digits carry the double to the database without loss; the mask then does
            // the rounding.
            q.ParamByName(QStringLiteral("v%1").arg(n)).SetAsString(
                v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17) : textoValor(v));
            q.ParamByName(QStringLiteral("m%1").arg(n)).SetAsString(mascara);
            q.ParamByName(QStringLiteral("l%1").arg(n)).SetAsString(mascara);
        } else {
            q.ParamByName(QStringLiteral("v%1").arg(n)).SetAsString(textoValor(celulas.at(n).valor));
            q.ParamByName(QStringLiteral("m%1").arg(n))
                .SetAsString(QString(f).replace(QLatin1Char(','), QLatin1Char('.')));
        }
    };
    const auto resultado = [&](int n, const QVariant &v) {
        QString texto = v.toString();
        if (pedidos.at(n) == Pedido::Numero && m_campos.at(n).formato.contains(QLatin1Char(',')))
            texto.replace(QLatin1Char('.'), QLatin1Char(','));
        celulas[n].formatado = texto;
    };
    TQuery q;
    q.SQL.SetText(QStringLiteral("/*PRG# 9038*/ select ") + colunas.join(QStringLiteral(", ")));
    for (int n = 0; n < pedidos.size(); ++n) {
        if (pedidos.at(n) != Pedido::Nenhum)
            preparar(q, n);
    }
    ++m_comandos;
    try {
        q.Open();
    } catch (const EAbort &) {
        // Caught first so that an abort does not start the search for a failing field below.
        throw;
    } catch (const std::exception &) {
        // The failing field: each format on its own, in order.
        for (int n = 0; n < pedidos.size(); ++n) {
            if (pedidos.at(n) == Pedido::Nenhum)
                continue;
            // Set before the single statement runs, so the exception from Open leaves the label on
            // the field that caused it.
            rotular(n);
            TQuery um;
            um.SQL.SetText(QStringLiteral("/*PRG# 9038*/ select ")
                           + (pedidos.at(n) == Pedido::Numero ? ExpressaoNumeroLayout(n) : ExpressaoDataLayout(n)));
            preparar(um, n);
            um.Open();
        }
        // Reached when every format succeeds alone; the error of the joined statement is then
        // raised.
        throw;
    }
    // Results are read by position, so this loop must skip the same cells as the one that built
    // colunas.
    int col = 0;
    for (int n = 0; n < pedidos.size(); ++n) {
        if (pedidos.at(n) != Pedido::Nenhum)
            resultado(n, q.Fields(col++).Value());
    }
    return celulas;
}

// Used for every cell of kinds F and E and for the first cell of the others except T and J. A
// number returns early; other cells go on to the date rewrite or, failing that, the mask.
QString TArquivoExpedicao::regraCompleta(int n, const Celula &c, bool aparar) const
{
    const QString &f = m_campos.at(n).formato;
    if (c.tipo == Tipo::Numero) {
        // A null number has no database text: it gives one blank when the format starts with 9,
        // otherwise an empty text.
        const QString s = c.valor.isNull() && f.startsWith(QLatin1Char('9')) ? QStringLiteral(" ") : c.formatado;
        return aparar ? s.trimmed() : s;
    }
    QString s;
    switch (c.tipo) {
    case Tipo::TextoFixo:
        s = f;
        break;
    case Tipo::Data:
        s = textoValor(c.valor);
        break;
    case Tipo::Hora:
        s = c.formatado;
        break;
    default:
        s = comecaNumero(f) ? c.formatado : FormatarTextoLayout(f, textoValor(c.valor));
        break;
    }
    // Blanks added by the padding do not prevent a match, because DataCurtaLayout ignores them at
    // both ends. If the text is no date, the mask also sets the width: 7 in a text column with
    // format 9999 comes back as "7" and leaves as "7" plus three blanks.
    const QString data = reescreverData(s, f);
    if (!data.isNull())
        s = data;
    else if (f.contains(QLatin1Char('9')) && c.tipo != Tipo::TextoFixo)
        s = AplicarMascaraLayout(f, s);
    return aparar ? s.trimmed() : s;
}

// Serves the separated kinds, where width does not matter, so the result is trimmed and text is
// not padded. With texto true, as for kind T, the mask step is skipped.
QString TArquivoExpedicao::regraCurta(int n, const Celula &c, const QChar &separador, bool texto) const
{
    const QString &f = m_campos.at(n).formato;
    QString s;
    if (c.tipo == Tipo::Numero) {
        s = c.valor.isNull() && f.startsWith(QLatin1Char('9')) ? QStringLiteral(" ") : c.formatado;
    } else {
        switch (c.tipo) {
        case Tipo::TextoFixo:
            // A separator inside the fixed text would split the record, so it becomes a blank; for
            // T the replacement at the end turns commas into points instead.
            s = texto ? f : QString(f).replace(separador, QLatin1Char(' '));
            break;
        case Tipo::Hora:
            s = c.formatado;
            break;
        case Tipo::Zeros:
            // The format itself is the content, so "0000" is written as it stands and the column's
            // value is not used.
            s = f;
            break;
        default:
            s = textoValor(c.valor).replace(QLatin1Char(','), QLatin1Char('.'));
            break;
        }
        const QString data = reescreverData(s, f);
        if (!data.isNull())
            s = data;
        else if (!texto && f.contains(QLatin1Char('9')) && c.tipo != Tipo::TextoFixo)
            s = AplicarMascaraLayout(f, s);
    }
    s = s.trimmed();
    if (texto)
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s;
}

QByteArray TArquivoExpedicao::gerar(const QString &tipo, TDataSet &dados)
{
    m_rotulo.clear();
    m_comandos = 0;
    // The loops below run to FetchedCount, so rows not yet fetched would be missing from the file.
    while (dados.CanFetchMore())
        dados.FetchMore(1000);
    m_tipos.clear();
    for (int n = 0; n < m_campos.size(); ++n)
        m_tipos << tipoCampo(n, dados);

    if (tipo == QLatin1String("J")) {
        TJson lista = TJson::array();
        for (int linha = 0; linha < dados.FetchedCount(); ++linha) {
            TJson objeto = TJson::object();
            for (int n = 0; n < m_campos.size(); ++n) {
                rotular(n);
                const QVariant v = dados.ValueAt(linha, n);
                const QString &f = m_campos.at(n).formato;
                const std::string chave = JsonTexto(m_campos.at(n).titulo);
                if (m_tipos.at(n) == Tipo::Numero) {
                    // A null number stays a JSON null, while a null in another column becomes an
                    // empty text through textoValor.
                    objeto[chave] = v.isNull() ? TJson(nullptr) : JsonNumero(v.toDouble());
                    continue;
                }
                QString s = m_tipos.at(n) == Tipo::TextoFixo ? f : textoValor(v);
                const QString data = reescreverData(s, f);
                if (!data.isNull())
                    s = data;
                objeto[chave] = JsonTexto(s);
            }
            lista.push_back(objeto);
        }
        // Cleared only on success; after an exception the label remains for rotuloCampo.
        m_rotulo.clear();
        return ToWindows1252(JsonSerializado(lista) + kCRLF);
    }

    QString texto;
    if (tipo == QLatin1String("E")) {
        QStringList titulos;
        for (const CampoExpedicao &c : m_campos)
            titulos << c.titulo;
        texto += titulos.join(QLatin1Char(';')) + kCRLF;
    }
    const QChar separador = tipo == QLatin1String("P") ? QLatin1Char(';')
                            : tipo == QLatin1String("I") ? QLatin1Char('|')
                                                          : QLatin1Char(',');
    for (int linha = 0; linha < dados.FetchedCount(); ++linha) {
        const QList<Celula> celulas = formatarLinha(dados, linha, tipo, false);
        QString registro;
        for (int n = 0; n < m_campos.size(); ++n) {
            rotular(n);
            const Celula &c = celulas.at(n);
            if (tipo == QLatin1String("F")) {
                registro += regraCompleta(n, c, false);
            } else if (tipo == QLatin1String("E")) {
                if (n > 0)
                    registro += QLatin1Char(';');
                registro += regraCompleta(n, c, c.tipo != Tipo::Numero);  // numbers as formatted
            } else if (tipo == QLatin1String("T")) {
                if (n > 0)
                    registro += QLatin1Char(',');
                registro += regraCurta(n, c, separador, true);
            } else if (n == 0) {
                registro += regraCompleta(n, c, true);
            } else {
                registro += separador + regraCurta(n, c, separador, false);
            }
        }
        texto += registro + kCRLF;
    }
    m_rotulo.clear();
    return ToWindows1252(texto);
}
