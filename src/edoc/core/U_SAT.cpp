/*
 * Sends a coupon to the SAT through the manager's HTTP interface, then consults, cancels and
 * prints it. A TSAT first loads the point of sale's settings and configures the HTTP client; its
 * operations then build the TX2 text from three queries, post it and split the delimited answer
 * into member fields. Sending ends with a consult, and it is the consult that writes the outcome
 * to the coupon. The queries and the client sit in the global form F_SAT, which is made on demand
 * and deleted when a TSAT ends, so the operations depend on a live, fully constructed TSAT.
 */
#include "edoc/core/U_SAT.h"
#include "edoc/core/ConsultasTX2.h"
#include "edoc/core/CupomNFCe.h"
#include "edoc/core/DownloadPdf.h"
#include "edoc/core/ImpressaoManager.h"
#include "edoc/core/RotaDocumento.h"
#include "framework/core/U_RotinasArquivo.h"
#include "framework/core/U_RotinasTexto.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Settings.h"
#include "platform/core/TDataSet.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

// Null until TSAT::formulario first needs it and again after TSAT::Destroy; code that reads it
// directly must allow for null.
TF_SAT *F_SAT = nullptr;

namespace {

// The context has to stay "TSAT", the same as in the QT_TRANSLATE_NOOP marks of the constructor,
// or those messages would no longer find their translations.
QString tr(const char *texto)
{
    return QCoreApplication::translate("TSAT", texto);
}

// The coupon with its point of sale, settings and customer. The customer's
// state comes from the register of its postal code (or from the rural
// property the goods go to).
const char *const kSqlPdvCupom = R"(/*PRG# 9093*/
select pdv.sequencial_pdv, c.numero_cupom, c.chave_acesso, c.situacao, c.criacao_user, c.tipo_emissao_nfce,
       pdv.nfce_impressora, p.sat_delimitador, pdv.sat_serie, pdv.sat_porta, pdv.sat_ip, p.cnpj_software_house,
       pe.sat_versao, pe.sat_id_modelo_documento, pdv.sat_sign_ac, pdv.forma_impressao,
       case when coalesce(kaldo_pdv.so_numero(c.cpf), '00000000000') = '00000000000' then 0 else 1 end
         informado_cliente,
       coalesce(pr.endereco, cli.endereco) cli_end,
       coalesce(pr.bairro, cli.bairro) cli_bairro,
       initcap(case when pr.id_propriedade_rural is not null then cidpr.descricao else cidcli.descricao end) cli_muni,
       case when pr.id_propriedade_rural is not null then coalesce(pr.uf, cidpr.uf) else cidcep.uf end cli_uf
  from kaldo_pdv.cupom c
  join kaldo_pdv.pdv pdv on pdv.sequencial_pdv = c.sequencial_pdv
  left join kaldo_pdv.parametros p on p.codigo_empresa = c.codigo_empresa
  left join kaldo_pdv.parametro_empresa pe on pe.codigo_empresa = c.codigo_empresa
  left join kaldo_pdv.cliente cli on cli.id_cliente = c.id_cliente
  left join kaldo_pdv.cep cep on cep.cep = cli.cep
  left join kaldo_pdv.cidade cidcep on cidcep.id_cidade = cep.id_cidade
  left join kaldo_pdv.cidade cidcli on cidcli.id_cidade = cli.id_cidade
  left join kaldo_pdv.propriedade_rural pr on pr.id_propriedade_rural = c.id_propriedade_rural
  left join kaldo_pdv.cidade cidpr on cidpr.id_cidade = pr.id_cidade
 where c.id_cupom = cast(:id_cupom as numeric))";

// The settings of a point of sale without any coupon. The left join keeps the row when the company
// has no parameters, so the port and address still arrive and only the delimiter is null.
const char *const kSqlParametroPdv = R"(/*PRG# 9093*/
select pdv.sat_porta, pdv.sat_ip, pdv.sequencial_pdv, pdv.nfce_impressora, pdv.sat_serie, pdv.forma_impressao,
       p.sat_delimitador
  from kaldo_pdv.pdv pdv
  left join kaldo_pdv.parametros p on p.codigo_empresa = pdv.codigo_empresa
 where pdv.sequencial_pdv = cast(:sequencial_pdv as numeric))";

// The CF-e's header: issuer, software house, buyer and delivery. In the
// homologation environment the SAT takes its test CNPJs. A value of one
// blank is a tag the SAT wants present and empty.
const char *const kSqlTagsSat = R"(/*PRG# 9094*/
select trim(pe.sat_versao) versaoDadosEnt_A03,
       case when a.homologacao then '22222222222222' else kaldo_pdv.so_numero(p.cnpj_software_house) end CNPJ_B11,
       trim(pdv.sat_sign_ac) signAC_B12,
       lpad(trunc(c.sequencial_pdv)::text, 3, '0') numeroCaixa_B14,
       case when a.homologacao then '11111111111111' else lpad(kaldo_pdv.so_numero(e.cgc), 14, '0') end CNPJ_C02,
       case when a.homologacao then '111111111111' else coalesce(kaldo_pdv.so_numero(e.inscricao_estadual), ' ') end
         IE_C12,
       ' ' IM_C13,
       ' ' cRegTribISSQN_C15,
       'N' indRatISSQN_C16,
       case when b.identificado and not b.estrangeiro and length(b.documento) = 14 then b.documento
            when b.identificado and not b.estrangeiro and b.cnpj_rural is not null then b.cnpj_rural
            else ' ' end CNPJ_E02,
       case when b.identificado and not b.estrangeiro and length(b.documento) < 14 and b.cnpj_rural is null
            then b.documento else ' ' end CPF_E03,
       case when b.identificado then coalesce(nullif(trim(c.nome_consumidor), ''), cli.nome) end XNOME_E04,
       case when b.identificado then coalesce(pr.endereco, cli.endereco) end xLgr_G02,
       case when b.identificado then coalesce(nullif(trim(coalesce(pr.numero, cli.numero)), ''), 'S/N') end nro_G03,
       case when b.identificado then coalesce(pr.complemento, cli.complemento) end xCpl_G04,
       case when b.identificado then coalesce(pr.bairro, cli.bairro) end xBairro_G05,
       case when b.identificado then coalesce(cidpr.descricao, cidcli.descricao) end xMun_G06,
       case when b.identificado then coalesce(pr.uf, cidpr.uf, cli.uf) end UF_G07,
       kaldo_pdv.format_valor_nfce(case when c.valor_aproximado_tributos > 0 then c.valor_aproximado_tributos
                                        else c.valor_total_tributos end, 2) vCFeLei12741_W22,
       '#FIM TAGS#' FIM
  from kaldo_pdv.cupom c
  join kaldo_pdv.pdv pdv on pdv.sequencial_pdv = c.sequencial_pdv
  join kaldo_pdv.empresa e on e.codigo_empresa = c.codigo_empresa
  left join kaldo_pdv.parametros p on p.codigo_empresa = c.codigo_empresa
  left join kaldo_pdv.parametro_empresa pe on pe.codigo_empresa = c.codigo_empresa
  left join kaldo_pdv.cliente cli on cli.id_cliente = c.id_cliente
  left join kaldo_pdv.cidade cidcli on cidcli.id_cidade = cli.id_cidade
  left join kaldo_pdv.propriedade_rural pr on pr.id_propriedade_rural = c.id_propriedade_rural
  left join kaldo_pdv.cidade cidpr on cidpr.id_cidade = pr.id_cidade
  cross join lateral (select coalesce(p.identificacao_ambiente_nfce, 1) = 2 homologacao) a
  cross join lateral (
    select kaldo_pdv.so_numero(c.cpf) documento,
           coalesce(kaldo_pdv.so_numero(c.cpf), '00000000000') <> '00000000000' identificado,
           coalesce(cli.uf, '') = 'EX' estrangeiro,
           nullif(kaldo_pdv.so_numero(pr.cnpj), '') cnpj_rural
  ) b
 where c.id_cupom = cast(:p_id_cupom as numeric))";

// The items in the order they were sold. ICMS_CST holds the origin and the
// tax situation, or the CSOSN in the simplified regime; each value is
// written only for the situations of its group.
const char *const kSqlTagsSatItem = R"(/*PRG# 9094*/
select row_number() over (order by i.id_cupom_item)::text nItem_H02,
       i.codigo_produto cProd_I02,
       nullif(trim(i.gtin), '') cEAN_I03,
       i.descricao xProd_I04,
       case when i.ncm = '99' then '99' else lpad(replace(i.ncm, '.', ''), 8, '0') end NCM_I05,
       case when kaldo_pdv.so_numero(i.cest) is not null then lpad(kaldo_pdv.so_numero(i.cest), 7, '0') end CEST_I05C,
       i.cfop::text CFOP_I06,
       i.unidade uCom_I07,
       kaldo_pdv.format_valor_nfce(i.quantidade, 4) qCom_I08,
       kaldo_pdv.format_valor_nfce(i.valor_unitario, 2) vUnCom_I09,
       'A' indRegra_I11,
       case when i.valor_desconto + i.valor_desconto_venda > 0
            then kaldo_pdv.format_valor_nfce(i.valor_desconto + i.valor_desconto_venda, 2) end vDesc_I12,
       case when i.valor_acrescimo + i.valor_acrescimo_venda > 0
            then kaldo_pdv.format_valor_nfce(i.valor_acrescimo + i.valor_acrescimo_venda, 2) end vOutro_I13,
       kaldo_pdv.format_valor_nfce(i.valor_aproximado_tributos, 2) VITEM12741_M02,
       case when s.simples or substr(i.icms_cst, 1, 1) = '9' then '0' else substr(i.icms_cst, 1, 1) end Orig_N06,
       case when s.cst in ('00', '20', '90', '40', '41', '50', '60') then s.cst end CST_N07,
       case when s.cst in ('00', '20', '90') then kaldo_pdv.format_valor_nfce(i.icms_aliquota, 2) end pICMS_N08,
       case when s.simples then i.icms_cst end CSOSN_N10,
       i.pis_cst CST_Q07,
       case when i.pis_cst in ('01', '02', '05', '99') then kaldo_pdv.format_valor_nfce(i.pis_base, 2) end vBC_Q08,
       case when i.pis_cst in ('01', '02', '05', '99') then kaldo_pdv.format_valor_nfce(i.pis_aliquota / 100, 4) end
         pPIS_Q09,
       null::text qBCProd_Q11,
       null::text vAliqProd_Q12,
       i.cofins_cst CST_S07,
       case when i.cofins_cst in ('01', '02', '05', '99') then kaldo_pdv.format_valor_nfce(i.cofins_base, 2) end vBC_S08,
       case when i.cofins_cst in ('01', '02', '05', '99') then kaldo_pdv.format_valor_nfce(i.cofins_aliquota / 100, 4)
            end pCOFINS_S09,
       null::text qBCProd_S11,
       null::text vAliqProd_S12,
       kaldo_pdv.format_valor_nfce(i.issqn_deducao, 2) vDeducISSQN_U02,
       kaldo_pdv.format_valor_nfce(i.issqn_aliquota, 2) vAliq_U04,
       i.issqn_municipio::text cMunFG_U06,
       i.issqn_lista_servico cListServ_U07,
       i.issqn_codigo_municipal cServTribMun_U08,
       i.issqn_natureza cNatOp_U09,
       i.issqn_incentivo_fiscal indIncFisc_U10,
       null::text infAdProd_V01,
       '#FIM TAGS#' FIM
  from kaldo_pdv.cupom_item i
  join kaldo_pdv.cupom c on c.id_cupom = i.id_cupom
  left join kaldo_pdv.parametro_empresa pe on pe.codigo_empresa = c.codigo_empresa
  cross join lateral (
    select coalesce(pe.regime_tributario, 3) = 1 simples,
           case when coalesce(pe.regime_tributario, 3) = 1 then null else substr(i.icms_cst, 2, 2) end cst
  ) s
 where i.id_cupom = cast(:p_id_cupom as numeric)
 order by i.id_cupom_item)";

// The payments: card receipts of a TEF sale (other than cash), the typed
// ones other than cash, then the cash with the coupon's change.
const char *const kSqlTagsRecebCupom = R"(/*PRG# 9094*/
select cMP_WA03, vMP_WA04, null::text cAdmC_WA05, '#FIM TAGS#' FIM
  from (
    select 1 conjunto, r.id_cupom_recebimento ordem, f.codigo_forma_pgto_sefaz cMP_WA03,
           kaldo_pdv.format_valor_nfce(r.valor, 2) vMP_WA04
      from kaldo_pdv.cupom_recebimento r
      join kaldo_pdv.forma_pagamento f on f.id_forma_pagamento = r.id_forma_pagamento
     where r.id_cupom = cast(:p_id_cupom as numeric) and r.origem = 'T' and f.codigo_forma_pgto_sefaz <> '01'
       and exists (select 1 from kaldo_pdv.cupom_tef_operacao t
                    where t.id_cupom_recebimento = r.id_cupom_recebimento and t.tipo = 'CRT')
       and not exists (select 1 from kaldo_pdv.cupom_tef_operacao t
                        where t.id_cupom_recebimento = r.id_cupom_recebimento and t.tipo = 'CNC')
    union all
    select 2, r.id_cupom_recebimento, f.codigo_forma_pgto_sefaz, kaldo_pdv.format_valor_nfce(r.valor, 2)
      from kaldo_pdv.cupom_recebimento r
      join kaldo_pdv.forma_pagamento f on f.id_forma_pagamento = r.id_forma_pagamento
     where r.id_cupom = cast(:p_id_cupom as numeric) and coalesce(r.origem, 'M') = 'M'
       and f.codigo_forma_pgto_sefaz <> '01'
    union all
    select 3, 0, '01', kaldo_pdv.format_valor_nfce(sum(r.valor) + coalesce(max(c.valor_troco), 0), 2)
      from kaldo_pdv.cupom_recebimento r
      join kaldo_pdv.forma_pagamento f on f.id_forma_pagamento = r.id_forma_pagamento
      join kaldo_pdv.cupom c on c.id_cupom = r.id_cupom
     where r.id_cupom = cast(:p_id_cupom as numeric) and coalesce(r.origem, 'M') = 'M'
       and f.codigo_forma_pgto_sefaz = '01'
    having count(*) > 0
  ) pagamentos
 order by conjunto, ordem)";

// The delimiters of a whole consult answer: every field up to the
// description (the tenth of eleven) ends with one.
constexpr int kDelimitadoresConsulta = 10;

// Reads a column as text, giving an empty string both for a null and for a column the result does
// not have. The constructors rely on this: a setting that is absent looks the same as one left
// blank, and one isEmpty test covers both.
QString textoDe(const TDataSet &q, const char *campo)
{
    const TField *f = q.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// For values where blanks count as not filled in. The delimiter, printer name, series and print
// mode go through textoDe instead and keep their blanks, so a delimiter of one blank still counts
// as set.
QString aparadoDe(const TDataSet &q, const char *campo)
{
    return textoDe(q, campo).trimmed();
}

// "hhmmss" as the SAT writes the time, or "hh:mm:ss".
QString horaComSeparadores(const QString &hora)
{
    const QString h = hora.trimmed();
    // "142305" becomes "14:23:05". Text that already has colons, or is not six characters long,
    // passes unchanged and is left for the date check in atualizarCupomSAT to judge.
    if (h.size() == 6 && !h.contains(QLatin1Char(':')))
        return h.left(2) + QLatin1Char(':') + h.mid(2, 2) + QLatin1Char(':') + h.mid(4, 2);
    return h;
}

} // namespace

// ---------------------------------------------------------------------------
// TF_SAT
// ---------------------------------------------------------------------------

TF_SAT::TF_SAT()
    : Q_PDV_CUPOM(AliasConexaoPDV), Q_PDV_CUPOM_DBE(QStringLiteral("Data_Base")), Q_PARAMETRO_PDV(AliasConexaoPDV),
      Q_TagsSAT(AliasConexaoPDV), Q_TagsSatItem(AliasConexaoPDV), Q_TagsRecebCupom(AliasConexaoPDV)
{
    Q_PDV_CUPOM.SQL.SetText(QString::fromUtf8(kSqlPdvCupom));
    // The same coupon statement on a second connection, so the constructor can read identical
    // columns from whichever database it is told to use.
    Q_PDV_CUPOM_DBE.SQL.SetText(QString::fromUtf8(kSqlPdvCupom));
    Q_PARAMETRO_PDV.SQL.SetText(QString::fromUtf8(kSqlParametroPdv));
    Q_TagsSAT.SQL.SetText(QString::fromUtf8(kSqlTagsSat));
    Q_TagsSatItem.SQL.SetText(QString::fromUtf8(kSqlTagsSatItem));
    Q_TagsRecebCupom.SQL.SetText(QString::fromUtf8(kSqlTagsRecebCupom));
}

// Turns the current row into TX2 tags: each column's name, in capitals, is the tag and its text
// the value. The column order of the statements is therefore the tag order, and renaming a column
// renames the tag that is sent.
void TF_SAT::GerarTags(TTX2Lines &arquivo, const TDataSet &Q_Tags)
{
    for (int i = 0; i < Q_Tags.FieldCount(); ++i) {
        const TField &campo = Q_Tags.Fields(i);
        const QString nome = campo.FieldName().toUpper();
        // The marker column ends the tags; a column placed after it in a statement would not be
        // sent.
        if (nome == QLatin1String("FIM"))
            break;
        // A null leaves the tag out altogether, while a value of one blank is still written. The
        // statements use this difference to tell an omitted tag from one that must be present and
        // empty.
        if (campo.IsNull())
            continue;
        arquivo.AddField(nome, ReplaceCaracteres(campo.AsString()));
    }
}

QString TF_SAT::ReplaceCaracteres(const QString &value)
{
    // The two strings are matched position by position, so a character added to one needs its
    // counterpart at the same place in the other. "Nº São" becomes "N. Sao"; a character not
    // listed, such as ñ, is kept.
    static const QString de = QString::fromUtf8("áçéíóúàèìòùâêîôûãõëüÁÇÉÍÓÚÀÈÌÒÙÂÊÎÔÛÃÕËÜºª");
    static const QString para = QStringLiteral("aceiouaeiouaeiouaoeuACEIOUAEIOUAEIOUAOEU..");
    QString r = value;
    for (QChar &c : r) {
        const qsizetype i = de.indexOf(c);
        if (i >= 0)
            c = para.at(i);
    }
    return r;
}

// ---------------------------------------------------------------------------
// TSAT: construction
// ---------------------------------------------------------------------------

TF_SAT &TSAT::formulario()
{
    // Builds the form on first use. After Destroy a further call would give a new form whose HTTP
    // client has not been configured, since configurarCliente runs only in the constructors.
    if (!F_SAT)
        F_SAT = new TF_SAT;
    return *F_SAT;
}

// Loads all that the operations need for one coupon and refuses to exist when a required setting
// is missing, so that nothing is sent with incomplete data. The checks come before the HTTP client
// is configured.
TSAT::TSAT(double id_cupom, TTipoConexao tipoConexao)
{
    try {
        TF_SAT &f = formulario();
        TQuery &q = tipoConexao == tcDBE ? f.Q_PDV_CUPOM : f.Q_PDV_CUPOM_DBE;
        q.Close();
        q.ParamByName(QStringLiteral("id_cupom")).SetAsFloat(id_cupom);
        q.Open();
        FPortaSat = aparadoDe(q, "SAT_PORTA");
        FIpSat = aparadoDe(q, "SAT_IP");
        FSequencialPDV = q.FieldByName(QStringLiteral("SEQUENCIAL_PDV")).AsFloat();
        FNumeroCupom = textoDe(q, "NUMERO_CUPOM");
        FDelimitador = textoDe(q, "SAT_DELIMITADOR");
        FNomeImpressora = textoDe(q, "NFCE_IMPRESSORA");
        FSerie = textoDe(q, "SAT_SERIE");
        FFormaImpressao = textoDe(q, "FORMA_IMPRESSAO");
        FSituacaoCupom = aparadoDe(q, "SITUACAO");
        // These four values are read here only to be checked and are not kept. The header
        // statement fetches the version, signature and software house CNPJ again when the TX2 is
        // built.
        const QString cnpjSoftwareHouse = aparadoDe(q, "CNPJ_SOFTWARE_HOUSE");
        const QString versao = aparadoDe(q, "SAT_VERSAO");
        const QString modelo = aparadoDe(q, "SAT_ID_MODELO_DOCUMENTO");
        const QString assinatura = aparadoDe(q, "SAT_SIGN_AC");
        // True when the coupon's document number is neither null nor eleven zeros. Only then are
        // the customer's state, city, district and address demanded; an anonymous sale passes
        // without them.
        const bool informado = q.FieldByName(QStringLiteral("INFORMADO_CLIENTE")).AsInteger() == 1;
        const QString uf = aparadoDe(q, "CLI_UF"), municipio = aparadoDe(q, "CLI_MUNI"),
                      bairro = aparadoDe(q, "CLI_BAIRRO"), endereco = aparadoDe(q, "CLI_END");
        // The values have been copied out by now, so the query can be closed before a check
        // raises.
        q.Close();
        // Going through a whole number keeps every digit: QString::number on the double 1234567
        // would give "1.23457e+06", which would match neither the coupon nor the integration id.
        FIdCupom = QString::number(qlonglong(id_cupom));

        // Every condition is worked out while the table is built, but the loop below reports only
        // the first that holds. The order of the entries is thus the order in which a user is told
        // of the problems: with both the port and the delimiter missing, only the port and address
        // message appears.
        const struct { bool falta; const char *mensagem; } exigidos[] = {
            {FPortaSat.isEmpty() || FIpSat.isEmpty(),
             QT_TRANSLATE_NOOP("TSAT", "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros "
                                       "de PDV, aba SAT.")},
            {FDelimitador.isEmpty(),
             QT_TRANSLATE_NOOP("TSAT", "O delimitador de campo utilizado na leitura do arquivo de retorno não está "
                                       "configurado na kaldo_pdv.parametros campo sat_delimitador.")},
            {cnpjSoftwareHouse.isEmpty(), QT_TRANSLATE_NOOP("TSAT", "O CNPJ da Software House não está parametrizado.")},
            {versao.isEmpty(), QT_TRANSLATE_NOOP("TSAT", "A versão do SAT utilizado não está parametrizada.")},
            {modelo.isEmpty(),
             QT_TRANSLATE_NOOP("TSAT", "O modelo de documento utilizado para o SAT não está parametrizado.")},
            {assinatura.isEmpty(), QT_TRANSLATE_NOOP("TSAT", "A assinatura do SAT não está parametrizada.")},
            {informado && uf.isEmpty(),
             QT_TRANSLATE_NOOP("TSAT", "A UF do cliente não foi informada. Por favor verifique se o CEP do cliente "
                                       "está cadastrado.")},
            {informado && municipio.isEmpty(),
             QT_TRANSLATE_NOOP("TSAT", "O município do cliente não foi informado. Por favor verifique se o "
                                       "município está informado no cadastro do cliente.")},
            {informado && bairro.isEmpty(),
             QT_TRANSLATE_NOOP("TSAT", "O bairro do cliente não foi informado. Por favor verifique se o bairro "
                                       "está informado no cadastro do cliente.")},
            {informado && endereco.isEmpty(),
             QT_TRANSLATE_NOOP("TSAT", "O endereço do cliente não foi informado. Por favor verifique se o "
                                       "endereço está informado no cadastro do cliente.")},
        };
        for (const auto &e : exigidos) {
            if (e.falta)
                throw Exception(tr(e.mensagem));
        }
        configurarCliente();
    } catch (...) {
        // C++ does not run the destructor of an object whose constructor threw, so the form has to
        // be released here before the error goes on.
        Destroy();
        throw;
    }
}

// Prepares a TSAT for a point of sale alone. FIdCupom stays unset, so the operations that build,
// consult or update a coupon belong to the other constructor. Only the port and address are
// required here; the delimiter may be empty.
TSAT::TSAT(double sequencialPDV)
{
    try {
        TF_SAT &f = formulario();
        TQuery &q = f.Q_PARAMETRO_PDV;
        q.Close();
        q.ParamByName(QStringLiteral("sequencial_pdv")).SetAsFloat(sequencialPDV);
        q.Open();
        FPortaSat = aparadoDe(q, "SAT_PORTA");
        FIpSat = aparadoDe(q, "SAT_IP");
        // When the point of sale is not found the text fields above are empty too, so the check
        // below raises for it.
        FSequencialPDV = q.IsEmpty() ? sequencialPDV : q.FieldByName(QStringLiteral("SEQUENCIAL_PDV")).AsFloat();
        FNomeImpressora = textoDe(q, "NFCE_IMPRESSORA");
        FSerie = textoDe(q, "SAT_SERIE");
        FFormaImpressao = textoDe(q, "FORMA_IMPRESSAO");
        FDelimitador = textoDe(q, "SAT_DELIMITADOR");
        if (FPortaSat.isEmpty() || FIpSat.isEmpty())
            throw Exception(tr("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, "
                               "aba SAT."));
        configurarCliente();
    } catch (...) {
        Destroy();
        throw;
    }
}

TSAT::~TSAT()
{
    Destroy();
}

// Shared by the destructor and by both constructors' error paths. It does nothing when the form is
// already gone, so calling it twice is harmless.
void TSAT::Destroy()
{
    if (!F_SAT)
        return;
    for (TQuery *q : {&F_SAT->Q_PDV_CUPOM, &F_SAT->Q_PDV_CUPOM_DBE, &F_SAT->Q_PARAMETRO_PDV, &F_SAT->Q_TagsSAT,
                      &F_SAT->Q_TagsSatItem, &F_SAT->Q_TagsRecebCupom}) {
        // Each query has its own try, so one that fails to close neither stops the others from
        // closing nor lets an exception out of the destructor.
        try {
            q->Close();
        } catch (...) {
        }
    }
    delete F_SAT;
    // Cleared so that the next TSAT builds a new form instead of using the deleted one.
    F_SAT = nullptr;
}

// Has to run after FIpSat, FPortaSat and FDelimitador are filled, since it copies them into the
// client's settings; changing those members later does not reach the client.
void TSAT::configurarCliente()
{
    // The point-of-sale manager's credentials are the deployment's; the
    // delimiter is the company's (the 2nd constructor may find none, and
    // its operations read no answer fields).
    ManagerSettings s;
    s.edoc_host = FIpSat;
    s.edoc_porta = FPortaSat;
    s.edoc_grupo = Settings::Required(QStringLiteral("SatManagerGrupo"));
    s.edoc_usuario = Settings::Required(QStringLiteral("SatManagerUsuario"));
    s.edoc_senha = Settings::Required(QStringLiteral("SatManagerSenha"));
    s.edoc_delimitador = FDelimitador.isEmpty() ? QStringLiteral("|") : FDelimitador;
    s.cnpj = Settings::Required(QStringLiteral("SatManagerCnpj"));
    // The client lives in the shared form, and each operation fetches it again from there, so
    // these settings hold for as long as the form does.
    formulario().IdHTTP1.configurar(s);
}

// ---------------------------------------------------------------------------
// TSAT: operations
// ---------------------------------------------------------------------------

void TSAT::GerarTX2Sat(int, TNFCe &rCFe, const TDataSet &q_Parametros)
{
    // Writes the receipt into rCFe.NFCe in a fixed nesting: the opening lines, the header's tags,
    // one block per item, one block per payment, the printer and the closing SALVAR. The text is
    // built from scratch, so what the list held before is lost.
    TF_SAT &f = formulario();
    ConsultasTX2::Fechar fecharCabecalho(f.Q_TagsSAT);
    TTX2Lines &l = rCFe.NFCe;
    l.Clear();
    l.Add(QStringLiteral("Formato=tx2"));
    // This id is what ConsultarCFeSAT later filters by to find the receipt, so both must come from
    // FIdCupom.
    l.Add(QStringLiteral("IdIntegracao=") + FIdCupom);
    l.Add(QStringLiteral("INCLUIR"));
    // Closes, binds and opens a query again, so that a result left from an earlier receipt is not
    // reused.
    const auto abrir = [&](TQuery &q) {
        q.Close();
        // The tags are read by rCFe's id while the integration id comes from FIdCupom; the caller
        // must pass the same coupon in both, or the receipt would carry another coupon's contents.
        q.ParamByName(QStringLiteral("p_id_cupom")).SetAsFloat(rCFe.id_NFCe);
        q.Open();
    };
    abrir(f.Q_TagsSAT);
    if (!f.Q_TagsSAT.IsEmpty())
        f.GerarTags(l, f.Q_TagsSAT);
    abrir(f.Q_TagsSatItem);
    // Under the normal regime the item's tax code is split: "020" gives origin 0 and situation 20,
    // which also brings the ICMS rate, while "060" gives situation 60 and no rate. Under the
    // simplified regime a code such as "102" goes whole into the CSOSN tag with origin 0. The PIS
    // and COFINS rates are sent as fractions, so 1.65 per cent is written from 0.0165.
    for (f.Q_TagsSatItem.First(); !f.Q_TagsSatItem.Eof(); f.Q_TagsSatItem.Next()) {
        l.Add(QStringLiteral("INCLUIRITEM"));
        f.GerarTags(l, f.Q_TagsSatItem);
        l.Add(QStringLiteral("SALVARITEM"));
    }
    f.Q_TagsSatItem.Close();
    // Cash comes as one row, the sum of the cash receipts plus the coupon's change: receipts of
    // 42.50 with 7.50 of change are declared as 50.00. The other payments keep a row each, and a
    // coupon without cash gets no cash row.
    abrir(f.Q_TagsRecebCupom);
    for (f.Q_TagsRecebCupom.First(); !f.Q_TagsRecebCupom.Eof(); f.Q_TagsRecebCupom.Next()) {
        l.Add(QStringLiteral("INCLUIRPARTE=PAGAMENTO"));
        f.GerarTags(l, f.Q_TagsRecebCupom);
        l.Add(QStringLiteral("SALVARPARTE=PAGAMENTO"));
    }
    f.Q_TagsRecebCupom.Close();
    // The session's print settings when it read them, else the point of sale's.
    const bool comParametros = q_Parametros.Active() && !q_Parametros.IsEmpty();
    // The print mode and the printer come from the same source: once the session's settings have a
    // row, a blank printer there is not filled in from the point of sale.
    const QString forma = comParametros ? textoDe(q_Parametros, "FORMA_IMPRESSAO") : FFormaImpressao;
    const QString impressora = comParametros ? textoDe(q_Parametros, "NFCE_IMPRESSORA") : FNomeImpressora;
    // The printer tag is sent only in mode "E", the same mode in which ImprimirCFE leaves printing
    // to the manager; in the other modes the document is fetched as a PDF.
    if (forma == QLatin1String("E") && !impressora.isEmpty())
        l.AddField(QStringLiteral("Impressora"), impressora);
    // Closes the INCLUIR opened at the top, so every tag of the receipt has to be added before
    // this line.
    l.Add(QStringLiteral("SALVAR"));
}

// Builds and posts the receipt, then returns the consult's result rather than the send's, because
// the consult is the step that reads the number and date and updates the coupon. The receipt is
// printed last.
TRetornoManager TSAT::enviarCFESat(int vExisteCST900, TNFCe &rCFe, const TDataSet &q_Parametros)
{
    try {
        GerarTX2Sat(vExisteCST900, rCFe, q_Parametros);
        const QString tx2 = rCFe.NFCe.Text();
        const QString retorno =
            formulario().IdHTTP1.postCorpoCodificado(QStringLiteral("/ManagerAPIWeb/nfce/envia"), tx2);
        // Stored right after the post and before the answer is judged, so the coupon keeps the
        // text that was sent even when the SAT refuses it.
        gravarTX2SAT(tx2);
        // An error answer does not follow the receipt's field layout, so it must be sorted out
        // before lerRetornoEnvioSAT splits it.
        validarExcecaoSAT(retorno);
        if (retorno.isEmpty())
            throw Exception(tr("Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT"));
        // Only "06000" counts as accepted; any other status raises with the whole answer in the
        // message, and neither the consult nor the printing takes place.
        if (lerRetornoEnvioSAT(retorno) != QLatin1String("06000"))
            throw Exception(tr("Problema ao Enviar CFe ao SAT: ") + retorno);
        TRetornoManager r = ConsultarCFeSAT();
        // FChave was read again by the consult and is the key of the stored receipt. A printing
        // failure still raises from here, at a point where the consult has already written the
        // coupon.
        ImprimirCFE(FChave);
        return r;
    } catch (const EAbort &) {
        // An abort goes on unchanged; without this handler it could be caught by the next one and
        // shown as a sending error.
        throw;
    } catch (const std::exception &e) {
        // Whatever was caught leaves as a plain Exception with the lead in front, so callers of
        // the send cannot tell the cases apart by type, as callers of the consult can.
        throw Exception(tr("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r") + MessageOf(e));
    }
}

// Asks the manager for the coupon by its integration id, reads the answer into the fields and
// brings the coupon's row into line with it. Each check below raises before any field is written
// to the database.
TRetornoManager TSAT::ConsultarCFeSAT()
{
    const QString retorno = formulario().IdHTTP1.get(
        QStringLiteral("/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=") + FIdCupom);
    if (retorno.isEmpty())
        throw Exception(tr("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT"));
    // Tested before the general error check, so that a missing receipt keeps its own exception
    // type even if the answer also contains the word "exception".
    if (retorno.contains(QLatin1String("Nenhum registro foi encontrado"), Qt::CaseInsensitive))
        throw TRegistroNaoEncontrado(tr("O Cupom Consultado não foi encontrado no SAT."));
    validarExcecaoSAT(retorno);
    // The receipt's fields end with a delimiter up to its description; an
    // answer cut before that (inside its number, say) says nothing sure of
    // the receipt, and nothing of it is written to the coupon.
    exigirDelimitador(retorno);
    if (!consultaLegivel(retorno, FDelimitador, kDelimitadoresConsulta))
        throw Exception(tr("Problema ao Consultar CFe no SAT: o retorno do SAT veio incompleto e nada dele foi "
                           "gravado."));
    lerRetornoConsultaSAT(retorno);
    TRetornoManager r;
    r.id_documento = FIdCupom.toDouble();
    r.numero_documento = FNumeroCupomConsulta;
    r.chaveAcesso = FChave;
    // Only the authorised and the cancelled status are translated to a situation and a return
    // code. For any other, the result carries the number and key but leaves the situation and code
    // empty, and callers must treat that as not decided.
    if (FStat == QLatin1String("06000")) {
        r.situacao = QStringLiteral("A");
        r.codigoRetorno = QStringLiteral("100");
        r.descricaoRetorno = tr("Autorizado o uso da CFe pelo SAT.");
    } else if (FStat == QLatin1String("07000")) {
        r.situacao = QStringLiteral("C");
        r.codigoRetorno = QStringLiteral("101");
        r.descricaoRetorno = tr("Cancelamento Homologado pelo SAT.");
    }
    // An undecided status writes nothing, so the coupon keeps the situation it had.
    if (!r.situacao.isEmpty())
        atualizarCupomSAT(r.situacao);
    return r;
}

// Asks for the cancellation by access key and reports the answer without touching the coupon's
// row; the row changes when a later consult finds the receipt cancelled, or by the caller's own
// hand.
TRetornoManager TSAT::CancelarCFESAT(const QString &Chave_Acesso, const QString &)
{
    const QString retorno = formulario().IdHTTP1.postCorpoCodificado(QStringLiteral("/ManagerAPIWeb/nfce/cancela"),
                                                                     QStringLiteral("chavenota=") + Chave_Acesso);
    // An empty answer passes this check and is stopped just below, where lerRetornoCancelamentoSAT
    // demands the delimiter.
    validarExcecaoSAT(retorno);
    TRetornoManager r;
    r.id_documento = FIdCupom.toDouble();
    // This call fills FStat and FDescricao, which both branches and the return code use, so it has
    // to come first.
    if (lerRetornoCancelamentoSAT(retorno) == QLatin1String("07000")) {
        r.situacao = QStringLiteral("C");
        r.descricaoRetorno = FDescricao;
    } else {
        r.descricaoRetorno = tr("\r Problema ao Cancelar CFe pelo SAT. \r") + FStat + QStringLiteral(": ") + FDescricao;
    }
    // The SAT's own status is returned here, "07000" on success, whereas a consult reports the
    // same cancellation as "101"; callers must not compare the two alike.
    r.codigoRetorno = FStat;
    return r;
}

// Prints by one of two roads, and the returned text differs with them: the path of the PDF when it
// is printed from here, the manager's answer when the manager prints.
QString TSAT::ImprimirCFE(const QString &chaveAcesso)
{
    ManagerClient &http = formulario().IdHTTP1;
    const QString chave = ManagerClient::valor(chaveAcesso);
    // Every mode other than "E", a blank one included, takes the PDF road.
    if (FFormaImpressao != QLatin1String("E")) {
        TDownloadPdf download;
        // The download gets the same time limit as the manager's other requests.
        download.timeoutMs = http.timeoutMs;
        QString motivo;
        const QString requisicao =
            QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + chave + QStringLiteral("&Url=1&ModoImpressao=PDF");
        const QString arquivo =
            BaixaPdfDocumento(http, download, requisicao, chaveAcesso + QStringLiteral(".pdf"), &motivo);
        // An empty path is the sign of a failed download; the reason comes back in motivo.
        if (arquivo.isEmpty())
            throw Exception(TextoFalhaDownload(chaveAcesso, motivo));
        if (!ImprimeArquivo(arquivo))
            throw Exception(tr("Não foi possível imprimir: nenhuma impressora aceitou o documento. O arquivo foi "
                               "gravado em: ")
                            + QDir::toNativeSeparators(arquivo));
        return arquivo;
    }
    // The printer's name is added only when one is set, so the request does not carry an empty
    // printer parameter.
    return http.get(QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + chave
                    + QStringLiteral("&Url=0&ModoImpressao=impressora")
                    + (FNomeImpressora.isEmpty() ? QString()
                                                 : QStringLiteral("&Impressora=") + ManagerClient::valor(FNomeImpressora))
                    + QStringLiteral("&quantidade=1"));
}

// ---------------------------------------------------------------------------
// TSAT: answers and writes
// ---------------------------------------------------------------------------

QString TSAT::proximoCampo(QString &resto) const
{
    // Cuts the next field off the front of resto, so the readers depend on calling it once per
    // field, in the order of the answer. From "A|B" it returns "A" and leaves "B".
    const qsizetype pos = resto.indexOf(FDelimitador);
    // The last field has no delimiter after it and is returned whole. Once resto is empty each
    // further call gives an empty string, so a short answer yields empty fields instead of an
    // error.
    if (pos < 0) {
        const QString campo = resto;
        resto.clear();
        return campo;
    }
    const QString campo = resto.left(pos);
    // The delimiter's own length is removed with the field, so one of several characters works as
    // well.
    resto.remove(0, pos + FDelimitador.size());
    return campo;
}

QString TSAT::lerStatus(const QString &resto)
{
    const qsizetype pos = resto.indexOf(FDelimitador);
    // Without a further delimiter all that is left is the status, and the description is empty.
    // resto itself is not shortened, so this is the last read of an answer.
    FStat = pos < 0 ? resto : resto.left(pos);
    FDescricao = pos < 0 ? QString() : resto.mid(pos);
    return FStat;
}

void TSAT::exigirDelimitador(const QString &retorno) const
{
    // The empty case needs its own test because every string contains the empty string, so an
    // unset delimiter would otherwise pass and the fields could not be separated.
    if (FDelimitador.isEmpty() || !retorno.contains(FDelimitador))
        throw Exception(tr("O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está "
                           "diferente do Delimitador configurado no DodidOdur, por favor verifique."));
}

// Reads protocol, key and status in that order and returns the status: "P1|K1|06000|ok" gives
// protocol P1, key K1 and "06000".
QString TSAT::lerRetornoEnvioSAT(const QString &retorno)
{
    exigirDelimitador(retorno);
    QString resto = retorno;
    FProtocolo = proximoCampo(resto);
    FChave = proximoCampo(resto);
    return lerStatus(resto);
}

// This answer has no key field, so the status comes second: "P1|07000|ok" gives "07000". FChave
// keeps the value it had.
QString TSAT::lerRetornoCancelamentoSAT(const QString &retorno)
{
    exigirDelimitador(retorno);
    QString resto = retorno;
    FProtocolo = proximoCampo(resto);
    return lerStatus(resto);
}

// Reads the ten fields of a consult by position, up to the description.
void TSAT::lerRetornoConsultaSAT(const QString &retorno)
{
    exigirDelimitador(retorno);
    QString resto = retorno;
    FChave = proximoCampo(resto);
    // A field that is not wanted must still be taken off, or each later one would be read from the
    // wrong place; the same holds for the other calls whose result is dropped.
    proximoCampo(resto);
    FStat = proximoCampo(resto);
    proximoCampo(resto);
    // Without hyphens "yyyy-mm-dd" has eight characters, of which the last two, the middle two and
    // the first four are put together as "dd/mm/yyyy". A date sent without hyphens gives the same
    // result; any other length is kept as it came and faces the check in atualizarCupomSAT.
    const QString data = proximoCampo(resto).remove(QLatin1Char('-'));
    FDataEmissao = data.size() == 8 ? data.mid(6, 2) + QLatin1Char('/') + data.mid(4, 2) + QLatin1Char('/') + data.left(4)
                                    : data;
    FHoraEmissao = proximoCampo(resto);
    FNumeroCupomConsulta = proximoCampo(resto);
    // The number read from the coupon's row is replaced by the one the SAT gave.
    FNumeroCupom = FNumeroCupomConsulta;
    proximoCampo(resto);
    proximoCampo(resto);
    FDescricao = proximoCampo(resto);
}

void TSAT::validarExcecaoSAT(const QString &retorno) const
{
    // The word is looked for in any case and anywhere in the answer, not only at its start. An
    // empty answer does not contain it and passes, so callers check for that themselves.
    if (!retorno.toUpper().contains(QLatin1String("EXCEPTION")))
        return;
    // The same fallback as in configurarCliente, since a TSAT made for a point of sale may have no
    // delimiter.
    const QString delim = FDelimitador.isEmpty() ? QStringLiteral("|") : FDelimitador;
    QString resto = retorno;
    // Drops the first two fields and raises with the rest: "EXCEPTION|E1|No paper" gives " No
    // paper". With fewer than two delimiters nothing remains and the message is a single blank.
    for (int i = 0; i < 2; ++i) {
        const qsizetype pos = resto.indexOf(delim);
        resto = pos < 0 ? QString() : resto.mid(pos + delim.size());
    }
    throw Exception(QStringLiteral(" ") + resto);
}

// Keeps the sent text on the coupon through a query of its own, so the shared form's queries are
// not disturbed.
void TSAT::gravarTX2SAT(const QString &tx2)
{
    TQuery q(AliasConexaoPDV);
    q.SQL.SetText(QStringLiteral(
        "/*PRG# 9094*/ update kaldo_pdv.cupom set txt2 = :txt2 where id_cupom = cast(:id_cupom as numeric)"));
    q.ParamByName(QStringLiteral("txt2")).SetAsString(tx2);
    q.ParamByName(QStringLiteral("id_cupom")).SetAsFloat(FIdCupom.toDouble());
    ConsultasTX2::executarComLead(q, tr("Erro ao atualizar o TX2!\r"));
}

// Writes the situation, key, number and series from the last consult, so lerRetornoConsultaSAT
// must have filled the fields before. The date is settled first, so that an unusable one stops an
// authorisation before the update runs.
void TSAT::atualizarCupomSAT(const QString &situacao)
{
    const QString lead = tr("Falha ao atualizar o cupom! ");
    QString dataAutorizacao;
    // With both date and time missing only the joining blank would be left; trimming makes that an
    // empty text, which skips the date check.
    const QString texto = QString(FDataEmissao + QLatin1Char(' ') + horaComSeparadores(FHoraEmissao)).trimmed();
    if (!texto.isEmpty()) {
        const QDateTime data = QDateTime::fromString(texto, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        // Only an authorisation is refused for a bad date. A cancellation goes on without it,
        // because the statement uses the date only when the situation is "A".
        if (!data.isValid() && situacao == QLatin1String("A"))
            throw Exception(lead + tr("Data de emissão inválida: ") + texto);
        if (data.isValid())
            dataAutorizacao = data.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    TQuery q(AliasConexaoPDV);
    // The condition on the situation makes a repeated consult harmless: a coupon already "A" is
    // not updated to "A" again. "is distinct from" also matches a coupon whose situation is null,
    // which a plain inequality would skip. The coalesce keeps an authorisation date that is
    // already there.
    q.SQL.SetText(QStringLiteral(
        "/*PRG# 9094*/ update kaldo_pdv.cupom\n"
        "   set situacao = cast(:situacao as char(1)), chave_acesso = :chave_acesso,\n"
        "       numero_documento = cast(:numero_documento as numeric), serie_nfe = :serie_nfe,\n"
        "       data_autorizacao = case when cast(:situacao as char(1)) = 'A'\n"
        "                               then coalesce(data_autorizacao,\n"
        "                                    to_timestamp(:data_autorizacao, 'DD/MM/YYYY HH24:MI:SS')::timestamp(0))\n"
        "                               else data_autorizacao end\n"
        " where id_cupom = cast(:id_cupom as numeric) and situacao is distinct from cast(:situacao as char(1))"));
    q.ParamByName(QStringLiteral("situacao")).SetAsString(situacao);
    q.ParamByName(QStringLiteral("chave_acesso")).SetAsString(FChave);
    q.ParamByName(QStringLiteral("numero_documento")).SetAsString(FNumeroCupomConsulta.trimmed());
    // The series is the point of sale's setting loaded by the constructor, not a part of the SAT's
    // answer.
    q.ParamByName(QStringLiteral("serie_nfe")).SetAsString(FSerie);
    q.ParamByName(QStringLiteral("data_autorizacao")).SetAsString(dataAutorizacao);
    q.ParamByName(QStringLiteral("id_cupom")).SetAsFloat(FIdCupom.toDouble());
    ConsultasTX2::executarComLead(q, lead);
}
