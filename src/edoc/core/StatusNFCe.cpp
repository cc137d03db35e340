/*
 * Turns the manager's status text into a record, translates emission modes, and writes a company's
 * emission type and its log to the points of sale. Both status layouts go through one parser that
 * moves forward through the text, so the order of its steps matters. The database part keeps each
 * statement prepared for two connections and picks one per call. Update the points of sale before
 * logging: the log statement copies the contingency date it finds stored in their rows.
 */
#include "edoc/core/StatusNFCe.h"
#include "edoc/core/CupomNFCe.h"
#include "edoc/core/ConsultasTX2.h"
#include "edoc/core/ManagerClient.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/TDatabase.h"

#include <QCoreApplication>

namespace {

// The status answer as the readers walk it: each step cuts the text after a
// marker and takes what stands before the next one.
class LeitorStatus
{
public:
    // CRLF pairs become blanks up front, so a value that ran to the end of a line is separated
    // from the next marker by a blank that the trimming removes.
    explicit LeitorStatus(const QString &retorno) : m_texto(retorno)
    {
        m_texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
        m_texto = m_texto.trimmed();
    }

    // Cuts up to and including marker and `extra` characters after it.
    bool cortar(const QString &marcador, int extra = 0)
    {
        // A failed cut is final: once a marker is missing, later calls return false and leave the
        // text alone. This keeps a later field from being read out of the wrong section.
        if (!m_ok)
            return false;
        const qsizetype posicao = m_texto.indexOf(marcador);
        if (posicao < 0) {
            m_ok = false;
            return false;
        }
        m_texto = m_texto.mid(posicao + marcador.size() + extra);
        return true;
    }

    // The text before the next marker, cleaned; empty when it is missing.
    QString ate(const QString &marcador) const
    {
        // Reading does not consume the text, so the end marker is still there for the next cortar.
        // A missing end marker gives an empty value but, unlike a failed cut, does not stop the
        // following steps.
        if (!m_ok)
            return {};
        const qsizetype fim = m_texto.indexOf(marcador);
        if (fim < 0)
            return {};
        QString valor = m_texto.left(fim);
        valor.replace(QLatin1Char('|'), QLatin1Char(' '));
        valor.replace(QLatin1Char(';'), QLatin1Char(' '));
        return valor.trimmed();
    }

private:
    QString m_texto;
    bool m_ok = true;
};

// An unknown text leaves Modo as it was, which is the default 0, the same value as NORMAL. SVCAN,
// EPEC and SVCRS are recognised for the NF-e alone; in an NFC-e answer they also end as 0.
void lerModo(TStatusNFCe &status, const QString &modo, bool nfe)
{
    const QString m = UpperAscii(modo);
    if (m == QLatin1String("NORMAL"))
        status.Modo = 0;
    else if (m == QLatin1String("FSDA") || m == QLatin1String("FS"))
        status.Modo = 1;
    else if (m == QLatin1String("DPEC"))
        status.Modo = 2;
    else if (m == QLatin1String("SCAN"))
        status.Modo = 3;
    else if (nfe && (m == QLatin1String("SVCAN") || m == QLatin1String("EPEC")))
        status.Modo = 4;
    else if (nfe && m == QLatin1String("SVCRS"))
        status.Modo = 5;
}

const QString kAmbiente = QStringLiteral("AMBIENTE=");
const QString kModoAtual = QStringLiteral("MODOATUAL=");
const QString kNormal = QStringLiteral("NORMAL=");
const QString kScan = QStringLiteral("SCAN=");
const QString kEstatistica = QStringLiteral("[Estatística]");

// For the NFC-e, "AMBIENTE=X MODOATUAL=DPEC NORMAL=x SCAN=000 A NORMAL=000 B [Estatística]" gives
// Ambiente X, Modo 2, SitScan A and SitSefaz B. The cut at "SCAN=" jumps over the first "NORMAL=",
// so SitSefaz comes from the second one. Swapping the steps would lose fields, because a cut
// discards all that stands before it.
TStatusNFCe lerStatus(const QString &retorno, bool nfe)
{
    TStatusNFCe status;
    LeitorStatus leitor(retorno);
    // Characters dropped between a marker and its readable value; "SCAN=000 A" with 4 leaves "A".
    const int saltoValor = nfe ? 13 : 4;
    if (leitor.cortar(kAmbiente))
        status.Ambiente = leitor.ate(QStringLiteral("MODOATUAL"));
    if (leitor.cortar(kModoAtual))
        lerModo(status, leitor.ate(nfe ? kScan : kNormal), nfe);
    if (leitor.cortar(kScan, saltoValor))
        status.SitScan = leitor.ate(kNormal);
    if (leitor.cortar(kNormal, saltoValor))
        status.SitSefaz = leitor.ate(kEstatistica);
    return status;
}

} // namespace

TStatusNFCe ValidarStatusNFCe(const QString &retorno)
{
    return lerStatus(retorno, false);
}

TStatusNFCe ValidarStatusNFeParametros(const QString &retorno)
{
    return lerStatus(retorno, true);
}

QString AmbienteStatusNFCe(const QString &retorno)
{
    // The environment is read before the two layouts part, so this gives the same result for an
    // NF-e answer.
    return ValidarStatusNFCe(retorno).Ambiente;
}

QString ValorModoManagerNFCe(const QString &modo)
{
    if (modo == QLatin1String("1"))
        return QStringLiteral("1");
    if (modo == QLatin1String("5"))
        return QStringLiteral("FSDA");
    if (modo == QLatin1String("9"))
        return QStringLiteral("10");
    return {};
}

QString ValorModoNFe(const QString &modo)
{
    return modo == QLatin1String("FS-DA") ? QStringLiteral("FSDA") : modo;
}

QString MensagemModoNFeAlterado(const QString &modo)
{
    // The mode is appended after translation and stays as given; the upper-casing serves the
    // comparison alone. The contingency text ends in a carriage return, the normal one does not.
    if (UpperAscii(modo) != QLatin1String("NORMAL"))
        return QCoreApplication::translate("TF_eDoc", "Modo de Emissão alterado com sucesso para Contingência ") + modo
               + QLatin1Char('\r');
    return QCoreApplication::translate("TF_eDoc", "Modo de Emissão alterado com sucesso para ") + modo;
}

QStringList MotivosContingenciaNFCe(const QString &lista)
{
    QStringList motivos;
    // "A; ;B" gives A and B. Order and repeated reasons are kept, and an empty setting gives an
    // empty list.
    for (const QString &parte : lista.split(QLatin1Char(';'))) {
        const QString motivo = parte.trimmed();
        if (!motivo.isEmpty())
            motivos << motivo;
    }
    return motivos;
}

QString MotivoLogOutroPDV(double sequencialPDV, const QString &motivo)
{
    // The cast drops decimals and also avoids the exponent form that QString::number gives a large
    // double, such as 1.23457e+06 for 1234567. The prefix counts towards the 256 characters, so a
    // long reason loses its end.
    const QString texto = QStringLiteral("Tipo Emissão Alterado pelo PDV:  ") + QString::number(qlonglong(sequencialPDV))
                          + QStringLiteral(" Motivo: ") + motivo;
    return texto.left(256);
}

namespace {

// Touches every active point of sale of the company, whereas the log statement below also asks for
// modo_integracao 'ONLINE'. An active one in another mode is therefore updated without a log row.
const char *const kSqlAtualizaPDVs =
    "/*PRG# 9090*/ update kaldo_pdv.pdv\n"
    "   set tipo_emissao = :tipo_emissao,\n"
    "       contingencia_data = case when cast(:data_contingencia as text) is null then null\n"
    "                                else kaldo_pdv.format_date_pdv(cast(:data_contingencia as text)) end,\n"
    "       contingencia_motivo = :motivo\n"
    " where codigo_empresa = cast(:codigo_empresa as numeric) and ativo = 1";

// One statement for every point of sale: the originating one keeps the
// plain reason, the others get the prefixed one the caller computed.
const char *const kSqlLogTipoEmissao =
    "/*PRG# 9090*/ insert into kaldo_pdv.pdv_log_tipo_emissao\n"
    "  (id_pdv_log_tipo_emissao, sequencial_pdv, data, motivo, tipo_emissao, usuario, id_usuario, contingencia_forma)\n"
    "select nextval('kaldo_pdv.sq_pdv_log_tipo_emissao'), p.sequencial_pdv,\n"
    "       coalesce(p.contingencia_data, kaldo.sysdate()),\n"
    "       case when p.sequencial_pdv = cast(:sequencial_pdv as numeric) then :motivo else :motivo_outros end,\n"
    "       :tipo_emissao, :usuario, cast(:id_usuario as numeric), :contingencia_forma\n"
    "  from kaldo_pdv.pdv p\n"
    " where p.ativo = 1 and p.modo_integracao = 'ONLINE' and p.codigo_empresa = cast(:codigo_empresa as numeric)\n"
    " order by p.sequencial_pdv";

} // namespace

// The same SQL is set on both queries of a pair, so the two connections differ in where they write
// and not in what.
TTipoEmissaoPDV::TTipoEmissaoPDV() : m_atualizaPDV(AliasConexaoPDV), m_logPDV(AliasConexaoPDV)
{
    for (TQuery *q : {&m_atualizaPDV, &m_atualizaHost})
        ConsultasTX2::sql(*q, kSqlAtualizaPDVs);
    for (TQuery *q : {&m_logPDV, &m_logHost})
        ConsultasTX2::sql(*q, kSqlLogTipoEmissao);
}

TQuery &TTipoEmissaoPDV::naConexao(TQuery &pdv, TQuery &host, TTipoConexao tipoConexao)
{
    return tipoConexao == tcDBE ? pdv : host;
}

void TTipoEmissaoPDV::AtualizarTipoEmissaoPDVs(const QString &tipoEmissao, TTipoConexao tipoConexao,
                                               double codigoEmpresa, const QString &motivoContingencia,
                                               const QDateTime &dataContingencia)
{
    TQuery &q = naConexao(m_atualizaPDV, m_atualizaHost, tipoConexao);
    q.ParamByName(QStringLiteral("tipo_emissao")).SetAsString(tipoEmissao);
    // A zero date (the start of the suite's calendar) or none clears it.
    const bool semData = !dataContingencia.isValid() || dataContingencia.date() <= QDate(1899, 12, 30);
    if (semData) {
        // Clear comes last so that the parameter goes out as null, which the statement's case
        // turns into a null contingencia_data.
        q.ParamByName(QStringLiteral("data_contingencia")).SetAsString(QString());
        q.ParamByName(QStringLiteral("data_contingencia")).Clear();
    } else {
        q.ParamByName(QStringLiteral("data_contingencia"))
            .SetAsString(dataContingencia.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    }
    q.ParamByName(QStringLiteral("motivo")).SetAsString(motivoContingencia);
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(codigoEmpresa);
    // The transaction is opened on the chosen query's own connection; on the other one it would
    // not cover the update. Commit is reached only when the statement returns without an
    // exception.
    TTransaction transacao(q.Database());
    q.ExecSQL();
    transacao.Commit();
}

// Both reasons are sent and the statement picks one per row. With point of sale 3 and reason
// "Queda", its own row gets "Queda" and the others "Tipo Emissão Alterado pelo PDV:  3 Motivo:
// Queda". Where the stored contingency date is null, the row takes the current database time.
void TTipoEmissaoPDV::InserirLogTipoEmissao(double sequencialPDV, double tipoEmissao, double idUsuario,
                                            double codigoEmpresa, const QString &motivo, const QString &usuario,
                                            const QString &contingenciaForma, TTipoConexao tipoConexao)
{
    TQuery &q = naConexao(m_logPDV, m_logHost, tipoConexao);
    q.ParamByName(QStringLiteral("sequencial_pdv")).SetAsFloat(sequencialPDV);
    q.ParamByName(QStringLiteral("motivo")).SetAsString(motivo);
    q.ParamByName(QStringLiteral("motivo_outros")).SetAsString(MotivoLogOutroPDV(sequencialPDV, motivo));
    q.ParamByName(QStringLiteral("tipo_emissao")).SetAsString(QString::number(qlonglong(tipoEmissao)));
    q.ParamByName(QStringLiteral("usuario")).SetAsString(usuario);
    q.ParamByName(QStringLiteral("id_usuario")).SetAsFloat(idUsuario);
    q.ParamByName(QStringLiteral("contingencia_forma")).SetAsString(contingenciaForma);
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(codigoEmpresa);
    TTransaction transacao(q.Database());
    q.ExecSQL();
    transacao.Commit();
}
