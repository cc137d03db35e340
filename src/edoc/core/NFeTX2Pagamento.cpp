// The payment parts of the NF-e (YA, and YB for the payment intermediary)
// and the settling of the header's intermediary indicator, by the start
// dates of the technical note NT 2020.006.
#include "edoc/core/ManagerClient.h"
#include "edoc/core/MDFeTX2.h"
#include "edoc/core/NFeSituacao.h"
#include "edoc/core/NFeTX2.h"
#include "edoc/core/ConsultasTX2.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"

#include <QCoreApplication>

using namespace ConsultasTX2;

namespace {

// Card brands as the transactions name them (upper case) and their tBand
// codes; any other brand is "99". The suite's table spells American
// Express "AMEREICAN EXPRESS", which stored transactions may carry: both
// spellings give 03.
struct Bandeira
{
    // Compared with the trimmed, upper-cased column and placed between single quotes in the SQL,
    // so an entry must be upper case, without outer spaces and without an apostrophe.
    const char *nome;
    const char *codigo;
};
// Names are compared whole, so HIPER and HIPERCARD do not interfere, and the order carries no
// meaning while each name appears once.
const Bandeira kBandeiras[] = {
    {"VISA", "01"},        {"MASTERCARD", "02"}, {"AMEREICAN EXPRESS", "03"}, {"AMERICAN EXPRESS", "03"},
    {"SOROCRED", "04"},    {"DINERS CLUB", "05"}, {"ELO", "06"},              {"HIPERCARD", "07"},
    {"AURA", "08"},        {"CABAL", "09"},       {"ALELO", "10"},            {"BANES CARD", "11"},
    {"CALCARD", "12"},     {"CREDZ", "13"},       {"DISCOVER", "14"},         {"GOODCARD", "15"},
    {"GREENCARD", "16"},   {"HIPER", "17"},       {"JCB", "18"},              {"MAIS", "19"},
    {"MAXVAN", "20"},      {"POLICARD", "21"},    {"REDECOMPRAS", "22"},      {"SODEXO", "23"},
    {"VALECARD", "24"},    {"VEROCHEQUE", "25"},  {"VR", "26"},               {"TICKET", "27"},
};

// Turns the table into one SQL case expression over the given column: a column holding ' visa ' is
// trimmed and raised to 'VISA' and yields '01'. A null or unlisted brand matches no branch and
// falls to '99'. The column goes into the text as it stands, so it must be an identifier fixed in
// the code.
QString casoBandeira(const QString &coluna)
{
    QString texto = QStringLiteral("case upper(trim(%1))").arg(coluna);
    for (const Bandeira &b : kBandeiras)
        texto += QStringLiteral(" when '%1' then '%2'").arg(QLatin1String(b.nome), QLatin1String(b.codigo));
    return texto + QStringLiteral(" else '99' end");
}

// The versions of NT 2020.006 in force for the invoice's company and model
// in the payments' environment.
const char *const kNotasPagamento = R"(
 cross join lateral (
   select coalesce(kaldo.sysdate()::date >= kaldo_pdv.datavigencianotatecnica('2020.006', cast(:empresa as numeric),
                   cast(:modelo_doc as text), '1.10', cast(:ambiente as text)), false) nt006_110,
          coalesce(kaldo.sysdate()::date >= kaldo_pdv.datavigencianotatecnica('2020.006', cast(:empresa as numeric),
                   cast(:modelo_doc as text), '1.20', cast(:ambiente as text)), false) nt006_120
 ) nt)";

// The card payment of the invoice's order: a card species with its acquirer
// and the order's last card transaction.
const char *const kSqlPagamentoCartao = R"(/*PRG# 9035*/
select coalesce(nullif(trim(ec.forma_pgto_sefaz), ''), '03') tpag_ya02,
       case when nt.nt006_120 and coalesce(nullif(trim(ec.forma_pgto_sefaz), ''), '03') = '99' then ec.descricao end xpag_ya02a,
       to_char(coalesce(v.valor_total::numeric, 0), 'FM999999999999990.00') vpag_ya03,
       case when v.tipo_documento <> 0 then '1' end tpintegra_ya04a,
       case when not nt.nt006_110 then kaldo.so_numero(cc.cnpj)
            when v.tipo_documento = 1 then case when cast(:enviou_b25c as text) = '1' then cast(:cnpj_intermed as text)
                                                else kaldo.so_numero(cc.cnpj) end
       end cnpj_ya05,
       %1 tband_ya06,
       h.codigo_autorizacao caut_ya07,
       '0.00' vtroco_ya09,
       case when cast(:enviou_b25c as text) = '1' then cast(:cnpj_intermed as text) end cnpj_yb02,
       case when cast(:enviou_b25c as text) = '1' then cp.identificacao_perfil end idcadinttran_yb02,
       h.id_historico_transacao_cartao /* campo chave sempre na ultima posicao */
  from kaldo_nfe.vw_nfe2 v
  join kaldo_mat.nota_saida s on s.id_nota_fiscal = v.id_nota_fiscal
  join kaldo_ven.pedido pd on pd.sequencial_pedido = s.sequencial_pedido
  join kaldo_fin.especie_cobranca ec on ec.id_especie_cobranca = pd.id_especie_cobranca and ec.tipo = 'CT'
  join kaldo_fin.credenciadora_cartao cc on cc.id_credenciadora_cartao = ec.id_credenciadora_cartao
  join lateral (
    select t.* from kaldo_ven.historico_transacao_cartao t
     where t.sequencial_pedido = pd.sequencial_pedido
     order by t.id_historico_transacao_cartao desc
     limit 1
  ) h on true
  left join kaldo_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = v.categoria
%2
 where v.id_nota_fiscal = :id_nota_fiscal
 order by s.sequencial_pedido)";

// The values come from the parameters alone, not from the invoice's tables. With enviou_b25c other
// than '1' both fields are null, and gerarPagamentoNFe writes the part only when it was '1'. The
// constant 0 fills the key column that must close the statement.
const char *const kSqlParteYB = R"(/*PRG# 9035*/
select case when cast(:enviou_b25c as text) = '1' then cast(:cnpj_intermed as text) end cnpj_yb02,
       case when cast(:enviou_b25c as text) = '1' then cast(:id_perfil as text) end idcadinttran_yb03,
       0 chave /* campo chave sempre na ultima posicao */
  from dual)";

// The payment of an invoice without card: by the invoice's own code, else
// by the collection species of its outgoing note; newer layout only.
const char *const kSqlParteNFe = R"(/*PRG# 9035*/
select y.tpag tpag_ya02,
       case when nt.nt006_120 then coalesce(v.descricao_pagamento, ec.descricao) end xpag_ya02a,
       case when y.tpag = '90' then '0.00'
            when v.finalidade = 1 then to_char(coalesce(v.valor_total::numeric, 0), 'FM999999999999990.00')
            else '0.00' end vpag_ya03,
       case when v.tipo_documento = 0 then null
            when v.forma_pgto_sefaz in ('03', '04') or cast(:enviou_b25c as text) = '1' then '1' end tpintegra_ya04a,
       case when nt.nt006_110 and v.tipo_documento = 1 and cast(:enviou_b25c as text) = '1'
            then cast(:cnpj_intermed as text) end cnpj_ya05,
       v.id_nota_fiscal /* campo chave sempre na ultima posicao */
  from kaldo_nfe.vw_nfe2 v
  left join kaldo_nfe.parametros p on p.codigo_empresa = v.codigo_empresa
  left join lateral (
    select s.id_especie_cobranca from kaldo_mat.nota_saida s
     where s.id_nota_fiscal = v.id_nota_fiscal
     order by s.sequencial_pedido
     limit 1
  ) s on true
  left join kaldo_fin.especie_cobranca ec on ec.id_especie_cobranca = s.id_especie_cobranca
 cross join lateral (
   select case when v.finalidade = 1 then
                 case when v.tipo_documento = 0 then coalesce(nullif(trim(v.forma_pgto_sefaz), ''), '99')
                      else coalesce(nullif(trim(v.forma_pgto_sefaz), ''),
                                    case ec.tipo when 'AV' then '01' when 'CH' then '02' when 'CA' then '05'
                                                 when 'CO' then '15' else '99' end) end
               else coalesce(nullif(trim(v.forma_pgto_sefaz), ''), '90') end tpag
 ) y
%1
 where v.id_nota_fiscal = :id_nota_fiscal and coalesce(p.versao_xml, '4.00') not like '3%')";

// The start of a technical note's version for the invoice's company and
// model, with the server's date.
const char *const kSqlDataVigencia = R"(/*PRG# 9035*/
select kaldo_pdv.datavigencianotatecnica(cast(:codtecnico as text), n.codigo_empresa,
                                         coalesce(m.codigo, '55'), cast(:versao as text), cast(:ambiente as text)) data_vigencia,
       kaldo.sysdate()::date::timestamp hoje
  from kaldo_nfe.nota_fiscal n
  left join kaldo_fis.modelo_documento_efd m on m.id_modelo_documento_efd = n.id_modelo_documento_efd
 where n.id_nota_fiscal = :id_nota)";

// Looks the text up under the generator's class name as context; without a translation Qt gives
// back the source text.
QString tr(const char *texto)
{
    return QCoreApplication::translate("TGeradorNFeTX2", texto);
}

// The first letter of the Ambiente of the manager's NFC-e status.
QString letraStatusNFCe(const QString &retorno)
{
    // An answer without an Ambiente text stays empty here; letraAmbientePagamento chooses the
    // default.
    return AmbienteStatusNFCe(retorno).left(1).toUpper();
}

// True for the codes 16 to 19, both ends included. The text is read as a number, so " 17 " counts,
// while "15", "20", an empty field or a non-numeric one do not.
bool codigoRestrito(const QString &tPag)
{
    bool numero = false;
    const int codigo = tPag.trimmed().toInt(&numero);
    return numero && codigo >= 16 && codigo <= 19;
}

} // namespace

// Sets the statement texts that the other methods here only fill with parameters and open, so it
// must run before dataVigenciaNotaTecnicaNFe and gerarPagamentoNFe.
void TGeradorNFeTX2::criarComponentesPagamento()
{
    // The two-argument form of arg replaces %1 and %2 in a single pass, so nothing inside the
    // inserted brand expression is taken for a place marker.
    Q_TagsNFePagamentoCartao.SQL.SetText(QString::fromUtf8(kSqlPagamentoCartao)
                                             .arg(casoBandeira(QStringLiteral("h.bandeira")), QString::fromUtf8(kNotasPagamento)));
    sql(Q_Parte_YB, kSqlParteYB);
    // The % in the statement's like '3%' survives this step because no digit follows it; a literal
    // % before a digit would be taken for a marker.
    Q_ParteNFe.SQL.SetText(QString::fromUtf8(kSqlParteNFe).arg(QString::fromUtf8(kNotasPagamento)));
    sql(Q_DataVigenciaNotaTecnica, kSqlDataVigencia);
}

// Gives the environment letter used in the start date lookups. A configured environment wins on
// each call, even when a letter from the manager is already kept; otherwise the manager is asked
// once and its answer is held in m_letraPagamento.
QString TGeradorNFeTX2::letraAmbientePagamento()
{
    if (!m_parametros.ambiente.trimmed().isEmpty())
        return letraAmbiente(m_parametros.ambiente).toUpper();
    if (m_letraPagamento.isEmpty()) {
        // An answer without a letter is stored as "P", so m_letraPagamento is no longer empty
        // afterwards and the request is not repeated for each invoice. If the request throws,
        // nothing is stored and the next call asks again.
        const QString letra = letraStatusNFCe(m_manager.get(QStringLiteral("/ManagerAPIWeb/nfce/status")));
        m_letraPagamento = letra.isEmpty() ? QStringLiteral("P") : letra;
    }
    return m_letraPagamento;
}

// Returns the start of the note's version for the invoice's company and model, or an invalid
// QDateTime when the invoice is not found or the note has no date. It also leaves the server's
// date in m_hoje, which antesDoInicio compares with, so it must run before that check.
QDateTime TGeradorNFeTX2::dataVigenciaNotaTecnicaNFe(qlonglong idNota, const QString &codigoTecnico,
                                                     const QString &versao, const QString &letra)
{
    TQuery &q = Q_DataVigenciaNotaTecnica;
    Fechar fechar(q);
    q.Close();
    q.ParamByName(QStringLiteral("codtecnico")).SetAsString(codigoTecnico);
    q.ParamByName(QStringLiteral("versao")).SetAsString(versao);
    q.ParamByName(QStringLiteral("ambiente")).SetAsString(letra);
    q.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(idNota);
    q.Open();
    // Set before the test for a missing start date, so m_hoje is renewed on each lookup and an
    // unknown invoice does not leave the previous one's date behind.
    m_hoje = q.IsEmpty() ? QDateTime() : q.FieldByName(QStringLiteral("hoje")).AsDateTime();
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("data_vigencia")).IsNull())
        return {};
    return q.FieldByName(QStringLiteral("data_vigencia")).AsDateTime();
}

// "Today is before D": the note is not in force, also when it has no date.
bool TGeradorNFeTX2::antesDoInicio(const QDateTime &inicio) const
{
    // The start day itself is in force: m_hoje is a date at midnight, so 5 April 00:00 is not
    // before 5 April 00:00. A start with a time of day, such as 08:00, would count only from the
    // next day.
    return !inicio.isValid() || !m_hoje.isValid() || m_hoje < inicio;
}

// Ends the generation for a payment code that is not yet valid. The log line and the change of the
// invoice's status come before Abort, since they have to be done by the time the generation stops.
void TGeradorNFeTX2::pararCodigoPagamento(qlonglong idNota, const QDateTime &inicio, const QString &letra)
{
    // Without a start date the day in the message stays blank.
    m_log(tr("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia %1 para o "
             "ambiente de %2.")
              .arg(inicio.isValid() ? DateTimeToStr(inicio) : QString(), letra),
          CorFalha);
    m_situacao.setarSituacaoNFeDigitacao(idNota);
    Abort();
}

// Writes the payment in one of two ways. If the card query finds a row, the YA parts come from it
// and the method returns with the header's indicator untouched. Otherwise the indicator is settled
// first, and YA then comes from the invoice's own payment code or its collection species. In both
// ways a YB part can follow YA, and a restricted code stops the work before any part is added.
void TGeradorNFeTX2::gerarPagamentoNFe(TTX2Lines &linhas, qlonglong idNota)
{
    const QString campoIntermediador = QStringLiteral("indIntermed_B25c");
    const int indice = linhas.IndexOfName(campoIntermediador);
    // Only the value 1 counts as sent; a missing line or any other value gives "0". The SQL
    // compares this text with '1'.
    QString enviou = indice >= 0 && linhas.ValueFromIndex(indice).trimmed() == QLatin1String("1") ? QStringLiteral("1")
                                                                                                   : QStringLiteral("0");
    const QString letra = letraAmbientePagamento();
    const int empresa = empresaNota(idNota);
    const QString modelo = modeloDocumentoNota(idNota);
    const QString cnpjIntermediador = cnpjIntermediadorNota(idNota);
    const QString perfil = perfilIntermediadorNota(idNota);
    const int tipoDocumento = tipoDocumentoNota(idNota);
    // Also fills m_hoje, so this call has to stay ahead of each antesDoInicio below.
    const QDateTime inicio = dataVigenciaNotaTecnicaNFe(idNota, QStringLiteral("2020.006"), QStringLiteral("1.00"), letra);

    // Shared by the card query and the one without card, which take the same six parameters. The
    // lambda holds enviou by reference, so the second use sees the value after the indicator has
    // been settled.
    const auto parametros = [&](TQuery &q) {
        q.Close();
        q.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(idNota);
        q.ParamByName(QStringLiteral("enviou_b25c")).SetAsString(enviou);
        q.ParamByName(QStringLiteral("cnpj_intermed")).SetAsString(cnpjIntermediador);
        q.ParamByName(QStringLiteral("empresa")).SetAsInteger(empresa);
        q.ParamByName(QStringLiteral("modelo_doc")).SetAsString(modelo);
        q.ParamByName(QStringLiteral("ambiente")).SetAsString(letra);
        q.Open();
    };
    // Looks at the row the query stands on after opening and must run before partes, so that a
    // refused code leaves no YA lines behind. The start date matters only for the codes 16 to 19;
    // code 03 passes even when the note has no date.
    const auto verificarCodigo = [&](TQuery &q) {
        if (!q.IsEmpty() && codigoRestrito(q.FieldByName(QStringLiteral("tpag_ya02")).AsString()) && antesDoInicio(inicio))
            pararCodigoPagamento(idNota, inicio, letra);
    };

    TQuery &cartao = Q_TagsNFePagamentoCartao;
    Fechar fecharCartao(cartao);
    parametros(cartao);
    verificarCodigo(cartao);

    TQuery &yb = Q_Parte_YB;
    Fechar fecharYB(yb);
    // Opened with the value from the header, before the indicator is settled. That is sound
    // because parteYB runs only while enviou is still "1", in which case the row was read with "1"
    // too.
    yb.Close();
    yb.ParamByName(QStringLiteral("enviou_b25c")).SetAsString(enviou);
    yb.ParamByName(QStringLiteral("cnpj_intermed")).SetAsString(cnpjIntermediador);
    yb.ParamByName(QStringLiteral("id_perfil")).SetAsString(perfil);
    yb.Open();
    const auto parteYB = [&] {
        linhas.Add(QStringLiteral("INCLUIRPARTE=YB"));
        adicionarCamposTX2(linhas, yb);
        linhas.Add(QStringLiteral("SALVARPARTE=YB"));
    };

    if (!cartao.IsEmpty()) {
        partes(linhas, cartao, QStringLiteral("INCLUIRPARTE=YA"), QStringLiteral("SALVARPARTE=YA"));
        // The start date is tested here because this branch returns before the step that clears
        // enviou for a note not yet in force.
        if (enviou == QLatin1String("1") && tipoDocumento == 1 && !antesDoInicio(inicio))
            parteYB();
        return;
    }

    // Without a card the indicator stays only once the note's first version
    // is in force after 1 January 2021.
    if (!inicio.isValid() || inicio <= QDateTime(QDate(2021, 1, 1), QTime(0, 0)) || antesDoInicio(inicio)) {
        // With a start of 5 April 2021, the line is deleted on 1 April and kept from 5 April on. A
        // start of 1 January 2021 at midnight or earlier deletes it whatever the day, since the
        // comparison includes that moment.
        const int linha = linhas.IndexOfName(campoIntermediador);
        if (linha >= 0)
            linhas.Delete(linha);
        // Must precede the query below: with "0" the statement leaves cnpj_ya05 null and gives
        // tpintegra_ya04a only for the codes 03 and 04. It also keeps YB from being written.
        enviou = QStringLiteral("0");
    }
    TQuery &parte = Q_ParteNFe;
    Fechar fecharParte(parte);
    parametros(parte);
    verificarCodigo(parte);
    partes(linhas, parte, QStringLiteral("INCLUIRPARTE=YA"), QStringLiteral("SALVARPARTE=YA"));
    // No date test is needed here, as enviou can still be "1" only when the note is in force. The
    // document type 1 matches the condition under which the statement fills cnpj_ya05.
    if (enviou == QLatin1String("1") && tipoDocumento == 1)
        parteYB();
}
