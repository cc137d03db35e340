/*
 * Turns one stored CT-e into text lines: blocks opened by an "incluir" line and closed by a
 * "salvar" line, filled from SQL whose column aliases are the tag names. A table of tags is
 * expanded into one select per layout (A, B and C) joined by union all, and smaller queries supply
 * the repeating rows. gerarCTe runs them in a fixed order on the TCTe it is given: key and hash,
 * main block, detail blocks, e-mail line, stored copy. validaTagsCTe checks values through the
 * same query objects, so the two share cursors and cannot be interleaved; both close a query when
 * they are done with it.
 */
#include "edoc/core/CTeTX2.h"
#include "edoc/core/MDFeTX2.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"

#include <QCoreApplication>
#include <QList>

namespace {

const QColor kVermelho(255, 0, 0);
// Black marks the missing-vehicle notice, which leaves the result of validaTagsCTe as it is; red
// goes with the failures and with the missing billing e-mail.
const QColor kPreto(0, 0, 0);

// ---------------------------------------------------------------------------
// The tag table of Q_TagsCTe: per field its value in layouts A, B and C.
// ---------------------------------------------------------------------------

struct Tag
{
    // Becomes the quoted column alias in SqlTagsCTe, so its upper and lower case survive on the
    // server. gerarCTe and validaTagsCTe look some of these names up as literals ("id_3",
    // "cst_609", "vBC_610"), so a rename here has to be made there too.
    QString nome;
    QString a, b, c;  // empty: null in that layout
};

// Numbers reach the lines as the queries write them, with "." as the
// decimal separator.
QString v2(const QString &coluna)
{
    // The "fm" drops the leading blanks and the two zeros force the decimals: 1234.5 gives
    // "1234.50" and 0 gives "0.00". A null stays null, so an unfilled amount can be told from a
    // zero one. The pattern holds nine integer digits; a larger number comes out as # signs.
    return QStringLiteral("to_char(v.%1, 'fm999999990.00')").arg(coluna);
}

QString quando(const QString &condicao, const QString &valor)
{
    // Without an else the result is null both when the condition is false and when it is null,
    // which is how a tag is left out for a CT-e it does not concern. The two-argument arg replaces
    // both markers in one pass, so text inside the condition is not scanned for markers again.
    return QStringLiteral("case when %1 then %2 end").arg(condicao, valor);
}

// Collects the tag table in call order, which becomes the column order of the selects. Each call
// appends one entry that covers the three layouts, with an empty expression where a layout lacks
// the tag. That keeps the three selects at the same number of columns, as union all pairs columns
// by position and not by name.
class Tags
{
public:
    QList<Tag> lista;

    void todas(const QString &nome, const QString &valor) { lista.append({nome, valor, valor, valor}); }
    void soA(const QString &nome, const QString &valor) { lista.append({nome, valor, {}, {}}); }
    void soB(const QString &nome, const QString &valor) { lista.append({nome, {}, valor, {}}); }
    void soC(const QString &nome, const QString &valor) { lista.append({nome, {}, {}, valor}); }
    void bc(const QString &nome, const QString &valor) { lista.append({nome, {}, valor, valor}); }
    void ab(const QString &nome, const QString &valor) { lista.append({nome, valor, valor, {}}); }
    void porLayout(const QString &nome, const QString &a, const QString &b, const QString &c)
    {
        lista.append({nome, a, b, c});
    }
};

// The party-name rule: the party's own name in production; in
// homologation layouts A and B send the homologation notice, layout C the
// sender's name for every party. Expeditor and receiver without CNPJ and
// CPF send no name.
void nomeParte(Tags &t, const QString &tag, const QString &papel, bool exigeDocumento)
{
    const QString proprio = QStringLiteral("v.%1_razao_social").arg(papel);
    QString ab = QStringLiteral("case when v.tipo_ambiente = 1 then %1 else "
                                "'CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' end")
                     .arg(proprio);
    QString c = QStringLiteral("case when v.tipo_ambiente = 1 then %1 else v.remetente_razao_social end").arg(proprio);
    // The test wraps the finished expressions, so it also covers the homologation branch. An
    // expeditor without documents therefore gives null in both environments, instead of a block
    // that holds nothing but the homologation notice or the sender's name. Blank CNPJ or CPF text
    // counts as missing because it is trimmed and turned into null first.
    if (exigeDocumento) {
        const QString comDocumento =
            QStringLiteral("coalesce(nullif(trim(v.%1_cnpj), ''), nullif(trim(v.%1_cpf), '')) is not null").arg(papel);
        ab = quando(comDocumento, ab);
        c = quando(comDocumento, c);
    }
    t.porLayout(tag, ab, ab, c);
}

// indIEToma of the paying party: 9 non-contributor, 2 exempt, else 1.
QString indicadorIEToma()
{
    // Builds a case with one branch per role, because the paying party is a role number and its
    // data sit in that role's own columns. The non-contributor flag is tested before the
    // registration text, so a party with both the flag and "ISENTO" gets 9. Role 3 with a numeric
    // registration and no flag gives 1; a null role matches no branch and gives null.
    QString sql = QStringLiteral("case v.tomador_papel");
    const struct { int papel; const char *curto; const char *longo; } partes[] = {
        {0, "rem", "remetente"}, {1, "exp", "expedidor"}, {2, "rec", "recebedor"},
        {3, "dest", "destinatario"}, {4, "tom", "tomador"}};
    // The view shortens the role in the flag column but spells it out in the registration column,
    // hence two names per role: role 3 reads v.dest_naocontribuinte_icms and v.destinatario_ie.
    for (const auto &p : partes)
        sql += QStringLiteral(" when %1 then case when v.%2_naocontribuinte_icms = 1 then '9'"
                              " when upper(trim(v.%3_ie)) = 'ISENTO' then '2' else '1' end")
                   .arg(p.papel)
                   .arg(QLatin1String(p.curto), QLatin1String(p.longo));
    return sql + QStringLiteral(" end");
}

// One ICMS group: its fields in order, each (tag, column, number or not, B
// and C only or not), under the group's condition.
struct CampoIcms
{
    // One field of an ICMS group. numero sends the column through v2 for two decimals, while codes
    // such as the CST must stay as stored ("00" would not survive a number format). soBC keeps the
    // field out of layout A.
    const char *tag;
    const char *coluna;
    bool numero;
    bool soBC;
};

void grupoIcms(Tags &t, const QString &condicao, std::initializer_list<CampoIcms> campos)
{
    // Under icms_simples_nacional = 1 all these groups are null and indSN_635 alone speaks for the
    // tax; the coalesce makes a null flag count as not being in that regime. The text ends in
    // "and" and the group's condition is appended without parentheses, so a condition with an "or"
    // at its top level would escape this guard and must bring its own parentheses.
    const QString regime = QStringLiteral("coalesce(v.icms_simples_nacional, 0) <> 1 and ");
    for (const CampoIcms &f : campos) {
        const QString valor = f.numero ? v2(QLatin1String(f.coluna)) : QStringLiteral("v.%1").arg(QLatin1String(f.coluna));
        const QString expr = quando(regime + condicao, valor);
        if (f.soBC)
            t.bc(QLatin1String(f.tag), expr);
        else
            t.todas(QLatin1String(f.tag), expr);
    }
}

// The party fields of a role, in the layout's order: (tag, view column).
void campos(Tags &t, const QString &prefixo, std::initializer_list<std::pair<const char *, const char *>> lista,
            const QString &condicao = {})
{
    // The view column is the prefix plus the short name: "remetente_" and "cnpj" read
    // v.remetente_cnpj. The tag names differ from role to role, so they are given in full while
    // the column names repeat. An empty condition means the value is taken as it is.
    for (const auto &[tag, coluna] : lista) {
        const QString valor = QStringLiteral("v.%1%2").arg(prefixo, QLatin1String(coluna));
        t.todas(QLatin1String(tag), condicao.isEmpty() ? valor : quando(condicao, valor));
    }
}

QList<Tag> tabelaTagsCTe()
{
    // The order of the calls below is the order of the columns in the main block. Most conditional
    // tags come in pairs or groups that exclude each other, so when a case is added, check the
    // neighbouring conditions for overlap.
    Tags t;
    // Layout A covers any modal version other than 3.00 and 4.00, null included, so its version is
    // a constant and not the stored text.
    t.porLayout(QStringLiteral("versao_2"), QStringLiteral("'2.00'"), QStringLiteral("v.versao_modal"),
                QStringLiteral("v.versao_modal"));
    // Joining with a null key gives null, not a bare "CTe". gerarCTe relies on this: it cuts the
    // three letters off again and treats an empty rest as a missing key.
    t.todas(QStringLiteral("id_3"), QStringLiteral("'CTe' || v.chave_acesso"));
    t.todas(QStringLiteral("cUF_5"), QStringLiteral("v.emitente_uf_codigo_ibge"));
    t.todas(QStringLiteral("cCT_6"), QStringLiteral("v.cct"));
    t.todas(QStringLiteral("CFOP_7"), QStringLiteral("v.cfop"));
    t.todas(QStringLiteral("natOp_8"), QStringLiteral("v.cfop_descricao"));
    t.soA(QStringLiteral("forpag_9"), QStringLiteral("v.forma_pagamento::text"));
    t.todas(QStringLiteral("mod_10"), QStringLiteral("v.modelo_documento_fiscal"));
    t.todas(QStringLiteral("serie_11"), QStringLiteral("v.serie"));
    t.todas(QStringLiteral("nCT_12"), QStringLiteral("v.numero_documento::text"));
    // Layouts B and C carry the time zone after the date. The coalesce is needed because joining a
    // null zone would turn the whole date into null.
    t.porLayout(QStringLiteral("dhEmi_13"), QStringLiteral("v.data_emissao_formatada"),
                QStringLiteral("v.data_emissao_formatada || coalesce(v.fuso_horario, '')"),
                QStringLiteral("v.data_emissao_formatada || coalesce(v.fuso_horario, '')"));
    t.todas(QStringLiteral("tpImp_14"), QStringLiteral("v.tipo_impressao::text"));
    t.todas(QStringLiteral("tpEmis_15"), QStringLiteral("v.forma_emissao::text"));
    t.todas(QStringLiteral("cDV_16"), QStringLiteral("v.chave_acesso_dv"));
    t.todas(QStringLiteral("tpAmb_17"), QStringLiteral("v.tipo_ambiente::text"));
    t.todas(QStringLiteral("tpCTE_18"), QStringLiteral("v.tipo_cte::text"));
    // In layout C the complemented key is not part of the main block: kSqlComplemento returns it
    // as a row of its own, which gerarComplementos writes as an infCTeComp block.
    t.soB(QStringLiteral("chCTE_1414"), quando(QStringLiteral("v.tipo_cte = 1"), QStringLiteral("v.chave_acesso_complemento")));
    t.todas(QStringLiteral("procEmi_19"), QStringLiteral("v.processo_emissao_cte::text"));
    t.todas(QStringLiteral("verProc_20"), QStringLiteral("v.processo_emissao_cte_versao"));
    t.soA(QStringLiteral("RefCTE_21"), QStringLiteral("v.chave_acesso_referenciado"));
    campos(t, QStringLiteral("emitente_"),
           {{"cMunEnv_672", "cidade_codigo"}, {"xMunEnv_673", "cidade_nome"}, {"UFEnv_674", "uf"}});
    t.todas(QStringLiteral("modal_25"), QStringLiteral("v.modal"));
    t.todas(QStringLiteral("tpServ_26"), QStringLiteral("v.tipo_servico::text"));
    campos(t, QStringLiteral("cidade_"),
           {{"cMunIni_27", "ini_cmun"}, {"xMunIni_28", "ini_xmun"}, {"UFini_29", "ini_uf"},
            {"cMunFim_30", "fim_cmun"}, {"xMunFim_31", "fim_xmun"}, {"UFFim_32", "fim_uf"}});
    t.todas(QStringLiteral("retira_33"), QStringLiteral("v.retira::text"));
    t.bc(QStringLiteral("indIEToma_1406"), indicadorIEToma());
    // toma_36 and toma_38 exclude each other. Roles 0 to 3 point at a party already described in
    // its own block, so the number is enough; role 4 is somebody else, and then the tomador_
    // fields below are filled as well. With a null role both tags are null.
    t.todas(QStringLiteral("toma_36"), quando(QStringLiteral("v.tomador_papel between 0 and 3"), QStringLiteral("v.tomador_papel::text")));
    t.todas(QStringLiteral("toma_38"), quando(QStringLiteral("v.tomador_papel = 4"), QStringLiteral("'4'")));
    campos(t, QStringLiteral("tomador_"),
           {{"cnpj_39", "cnpj"}, {"cpf_40", "cpf"}, {"IE_41", "ie"}, {"xNome_42", "razao_social"},
            {"xFant_43", "fantasia"}, {"fone_44", "fone"}, {"xlgr_46", "endereco"}, {"nro_47", "numero"},
            {"xcpl_48", "complemento"}, {"xBairro_49", "bairro"}, {"cMun_50", "cidade_codigo"},
            {"xMun_51", "cidade_nome"}, {"cep_52", "cep"}, {"uf_53", "uf"}, {"cPais_54", "pais_codigo"},
            {"xPais_55", "pais_nome"}, {"Email_601", "email"}},
           QStringLiteral("v.tomador_papel = 4"));
    t.todas(QStringLiteral("dhCont_602"), QStringLiteral("to_char(v.contingencia_data, 'YYYY-MM-DD\"T\"HH24:MI:SS')"));
    t.todas(QStringLiteral("xJust_603"), QStringLiteral("v.contingencia_justificativa"));
    t.todas(QStringLiteral("xObs_87"), QStringLiteral("v.observacoes_gerais"));

    campos(t, QStringLiteral("emitente_"), {{"cnpj_95", "cnpj"}, {"ie_96", "ie"}});
    nomeParte(t, QStringLiteral("xNome_97"), QStringLiteral("emitente"), false);
    campos(t, QStringLiteral("emitente_"),
           {{"xFant_98", "fantasia"}, {"xLgr_100", "endereco"}, {"nro_101", "numero"}, {"xCpl_102", "complemento"},
            {"xBairro_103", "bairro"}, {"cMun_104", "cidade_codigo"}, {"xMun_105", "cidade_nome"}, {"cep_106", "cep"},
            {"uf_107", "uf"}, {"fone_110", "fone"}});
    t.soC(QStringLiteral("CRT_1573"), QStringLiteral("v.regime_tributario::text"));

    campos(t, QStringLiteral("remetente_"), {{"cnpj_112", "cnpj"}, {"cpf_113", "cpf"}, {"ie_114", "ie"}});
    nomeParte(t, QStringLiteral("xNome_115"), QStringLiteral("remetente"), false);
    campos(t, QStringLiteral("remetente_"),
           {{"xFant_116", "fantasia"}, {"fone_117", "fone"}, {"xLgr_119", "endereco"}, {"nro_120", "numero"},
            {"xCpl_121", "complemento"}, {"xBairro_122", "bairro"}, {"cMun_123", "cidade_codigo"},
            {"xMun_124", "cidade_nome"}, {"cep_125", "cep"}, {"uf_126", "uf"}, {"cPais_127", "pais_codigo"},
            {"xPais_128", "pais_nome"}, {"email_604", "email"}});

    campos(t, QStringLiteral("expedidor_"), {{"cnpj_165", "cnpj"}, {"cpf_166", "cpf"}, {"ie_167", "ie"}});
    nomeParte(t, QStringLiteral("xNome_168"), QStringLiteral("expedidor"), true);
    campos(t, QStringLiteral("expedidor_"),
           {{"fone_169", "fone"}, {"xLgr_171", "endereco"}, {"nro_172", "numero"}, {"xCpl_173", "complemento"},
            {"xBairro_174", "bairro"}, {"cMun_175", "cidade_codigo"}, {"xMun_176", "cidade_nome"}, {"CEP_177", "cep"},
            {"UF_178", "uf"}, {"cpais_179", "pais_codigo"}, {"xPais_180", "pais_nome"}});

    campos(t, QStringLiteral("recebedor_"), {{"cnpj_182", "cnpj"}, {"cpf_183", "cpf"}, {"ie_184", "ie"}});
    nomeParte(t, QStringLiteral("xNome_185"), QStringLiteral("recebedor"), true);
    campos(t, QStringLiteral("recebedor_"),
           {{"fone_186", "fone"}, {"xLgr_188", "endereco"}, {"nro_189", "numero"}, {"xCpl_190", "complemento"},
            {"xBairro_191", "bairro"}, {"cMun_192", "cidade_codigo"}, {"xMun_193", "cidade_nome"}, {"CEP_194", "cep"},
            {"UF_195", "uf"}, {"cpais_196", "pais_codigo"}, {"xPais_197", "pais_nome"}});

    campos(t, QStringLiteral("destinatario_"), {{"cnpj_199", "cnpj"}, {"cpf_200", "cpf"}, {"ie_201", "ie"}});
    nomeParte(t, QStringLiteral("xNome_202"), QStringLiteral("destinatario"), false);
    campos(t, QStringLiteral("destinatario_"),
           {{"fone_203", "fone"}, {"isuf_204", "suframa"}, {"xLgr_206", "endereco"}, {"nro_207", "numero"},
            {"xCpl_208", "complemento"}, {"xBairro_209", "bairro"}, {"cMun_210", "cidade_codigo"},
            {"xMun_211", "cidade_nome"}, {"cep_212", "cep"}, {"uf_213", "uf"}, {"cPais_214", "pais_codigo"},
            {"xPais_215", "pais_nome"}, {"email_608", "email"}});

    // The separate pickup place exists in layout A's main block alone, and there just when
    // retirada_diferente is 1. Paper invoices have their own pickup fields, per document, in
    // sqlInfNFe.
    for (const auto &[tag, coluna] : std::initializer_list<std::pair<const char *, const char *>>{
             {"cnpj_217", "cnpj"}, {"xNome_219", "nome"}, {"xLgr_220", "endereco"}, {"nro_221", "numero"},
             {"xBairro_223", "bairro"}, {"cMun_224", "cidade_codigo"}, {"xMun_225", "cidade_nome"}, {"uf_226", "uf"}})
        t.soA(QLatin1String(tag), quando(QStringLiteral("v.retirada_diferente = 1"),
                                         QStringLiteral("v.retirada_%1").arg(QLatin1String(coluna))));

    t.todas(QStringLiteral("vTPrest_228"), v2(QStringLiteral("valor_prestacao_servico_total")));
    t.todas(QStringLiteral("vRec_229"), v2(QStringLiteral("valor_prestacao_serv_receber")));

    // The ICMS groups select on the CST, and each group has its own set of tag names. A CT-e with
    // CST 00 fills cst_609 to vICMS_612 and leaves cst_613, cst_619 and the rest null.
    // validaTagsCTe uses exactly this: the CST tag that is present tells it which amounts to ask
    // for.
    grupoIcms(t, QStringLiteral("v.icms_cst = '00'"),
              {{"cst_609", "icms_cst", false, false}, {"vBC_610", "icms_base_calculo", true, false},
               {"pICMS_611", "icms_aliquota", true, false}, {"vICMS_612", "icms_valor", true, false}});
    grupoIcms(t, QStringLiteral("v.icms_cst = '20'"),
              {{"cst_613", "icms_cst", false, false}, {"pRedBC_614", "icms_aliquota_reducao", true, false},
               {"vBC_615", "icms_base_calculo", true, false}, {"pICMS_616", "icms_aliquota", true, false},
               {"vICMS_617", "icms_valor", true, false}, {"vICMSDeson_522", "valor_desoneracao_icms", true, true},
               {"cBenef_523", "codigo_beneficio_icms", false, true}});
    grupoIcms(t, QStringLiteral("v.icms_cst in ('40', '41', '51')"), {{"cst_618", "icms_cst", false, false}});
    grupoIcms(t, QStringLiteral("v.icms_cst in ('40', '41', '51', '45')"),
              {{"vICMSDeson_524", "valor_desoneracao_icms", true, true}, {"cBenef_525", "codigo_beneficio_icms", false, true}});
    grupoIcms(t, QStringLiteral("v.icms_cst = '60'"),
              {{"cst_619", "icms_cst", false, false}, {"vBCSTRet_620", "icms_base_calculo", true, false},
               {"vICMSSTRet_621", "icms_valor", true, false}, {"pICMSSTRet_622", "icms_aliquota", true, false},
               {"vICMSDeson_526", "valor_desoneracao_icms", true, true}, {"cBenef_527", "codigo_beneficio_icms", false, true}});
    // CST 90 is split by whether the trip starts in the issuer's state. This group needs both
    // states known and equal; the next one uses "is distinct from", so a state missing on one side
    // lands there instead of making the comparison null and dropping both groups.
    grupoIcms(t, QStringLiteral("v.icms_cst = '90' and v.cidade_ini_uf = v.emitente_uf"),
              {{"cst_624", "icms_cst", false, false}, {"pRedBC_625", "icms_aliquota_reducao", true, false},
               {"vBC_626", "icms_base_calculo", true, false}, {"pICMS_627", "icms_aliquota", true, false},
               {"vICMS_628", "icms_valor", true, false}, {"vICMSDeson_528", "valor_desoneracao_icms", true, true},
               {"cBenef_529", "codigo_beneficio_icms", false, true}});
    grupoIcms(t, QStringLiteral("v.icms_cst = '90' and v.cidade_ini_uf is distinct from v.emitente_uf"),
              {{"cst_630", "icms_cst", false, false}, {"pRedBCOutraUF_631", "icms_aliquota_reducao", true, false},
               {"vBCOutraUF_632", "icms_base_calculo", true, false}, {"pICMSOutraUF_633", "icms_aliquota", true, false},
               {"vICMSOutraUF_634", "icms_valor", true, false}, {"vICMSDeson_530", "valor_desoneracao_icms", true, true},
               {"cBenef_531", "codigo_beneficio_icms", false, true}});
    t.todas(QStringLiteral("indSN_635"), quando(QStringLiteral("v.icms_simples_nacional = 1"), QStringLiteral("'1'")));
    t.todas(QStringLiteral("infAdFisco_267"), QStringLiteral("v.observacoes_fisco"));

    // Cargo, billing and road data belong to types 0 and 3. The list test is null for a null type,
    // so such a CT-e gets none of these tags.
    const QString normalOuSubstituto = QStringLiteral("v.tipo_cte in (0, 3)");
    t.todas(QStringLiteral("vCarga_671"), quando(normalOuSubstituto, v2(QStringLiteral("valor_total_carga"))));
    t.todas(QStringLiteral("proPred_271"), quando(normalOuSubstituto, QStringLiteral("v.produto_predominante")));
    t.todas(QStringLiteral("versaoModal_636"), quando(normalOuSubstituto, QStringLiteral("v.versao_modal")));
    t.todas(QStringLiteral("nfat_637"), quando(normalOuSubstituto, QStringLiteral("v.numero_documento::text")));
    t.todas(QStringLiteral("vOrig_638"), quando(normalOuSubstituto, v2(QStringLiteral("valor_prestacao_servico_total"))));
    // No expression in any layout, so the column is a typed null everywhere and merely holds its
    // place. With no discount given, vOrig_638 and vLiq_640 read the same total.
    t.todas(QStringLiteral("vDesc_639"), {});
    t.todas(QStringLiteral("vLiq_640"), quando(normalOuSubstituto, v2(QStringLiteral("valor_prestacao_servico_total"))));

    t.todas(QStringLiteral("chcte_452"), quando(QStringLiteral("v.tipo_cte = 3"), QStringLiteral("v.ctesub_ch_acesso_cte_original")));
    // Compares the payer of the substituted CT-e with this one's, by role and by entity. Either
    // difference sets the tag to 1; equal payers give null, not 0. The coalesce keeps a null on
    // either side from making the whole comparison null.
    t.soC(QStringLiteral("indAlteraToma_1412"),
          quando(QStringLiteral("v.tipo_cte = 3 and exists (select 1 from kaldo_fis.cte s where s.id_cte = v.id_cte_substituido"
                                " and (coalesce(s.tomador_papel, 0) <> coalesce(v.tomador_papel, 0)"
                                " or coalesce(s.tomador_id_entidade, 0) <> coalesce(v.tomador_id_entidade, 0)))"),
                 QStringLiteral("'1'")));
    // For a substitute (type 3) whose payer has ICMS, three further flags choose how the payer's
    // document is given: an NF-e key, a CT-e key, or the loose fields cnpj_456 to dEmi_462. They
    // all extend this one condition, so a change here reaches each of them. With
    // ctesub_tomador_icms = 0 the layout A tag refCTeAnu_465 applies instead.
    const QString tomadorIcms = QStringLiteral("v.tipo_cte = 3 and v.ctesub_tomador_icms = 1");
    t.todas(QStringLiteral("refNFe_454"), quando(tomadorIcms + QStringLiteral(" and v.ctesub_chv_nfe_emitido_tomador = 1"),
                                                 QStringLiteral("v.ctesub_ch_acesso_nfe")));
    t.ab(QStringLiteral("refCTe_463"), quando(tomadorIcms + QStringLiteral(" and v.ctesub_chv_cte_emitido_tomador = 1"),
                                              QStringLiteral("v.ctesub_ch_acesso_cte")));
    const QString infTomador = tomadorIcms + QStringLiteral(" and v.ctesub_inf_nfe_cte_tomador = 1");
    t.todas(QStringLiteral("cnpj_456"), quando(infTomador, QStringLiteral("v.ctesub_cnpj")));
    t.todas(QStringLiteral("mod_457"), quando(infTomador, QStringLiteral("v.ctesub_modelo_documento")));
    t.todas(QStringLiteral("serie_458"), quando(infTomador, QStringLiteral("v.ctesub_serie")));
    t.todas(QStringLiteral("nro_460"), quando(infTomador, QStringLiteral("v.ctesub_numero_documento")));
    t.todas(QStringLiteral("valor_461"), quando(infTomador, v2(QStringLiteral("ctesub_valor_documento"))));
    t.todas(QStringLiteral("dEmi_462"), quando(infTomador, QStringLiteral("v.ctesub_data_emissao")));
    t.soA(QStringLiteral("refCTeAnu_465"),
          quando(QStringLiteral("v.tipo_cte = 3 and v.ctesub_tomador_icms = 0"), QStringLiteral("v.ctesub_ch_acesso_anulacao")));
    t.ab(QStringLiteral("chCTe_509"), quando(QStringLiteral("v.tipo_cte = 2"), QStringLiteral("v.cteanu_ch_acesso_anulada")));
    t.ab(QStringLiteral("dEmi_510"), quando(QStringLiteral("v.tipo_cte = 2"), QStringLiteral("v.cteanu_data_declara_nao_icms")));
    t.todas(QStringLiteral("rntrc_305"), quando(normalOuSubstituto, QStringLiteral("v.mrodo_rntrc")));
    t.soA(QStringLiteral("dPrev_306"), quando(normalOuSubstituto, QStringLiteral("v.mrodo_data_previsao_entrega")));
    t.soA(QStringLiteral("lota_307"), quando(normalOuSubstituto, QStringLiteral("v.mrodo_lotacao::text")));
    t.soA(QStringLiteral("CIOT_1001"), QStringLiteral("v.registro_ciot::text"));
    t.todas(QStringLiteral("xNome_354"), QStringLiteral("v.mrodo_motorista_nome"));
    t.todas(QStringLiteral("cpf_355"), QStringLiteral("v.mrodo_cpf"));
    t.soA(QStringLiteral("chave_467"), QStringLiteral("v.chave_acesso_complemento"));

    // The interstate sharing, only when the destination state's rate is
    // above 0; the view keeps these values with a decimal comma.
    const QString difa = QStringLiteral("replace(v.difa_aliquota_uf_destino, ',', '.')::numeric > 0");
    // The comma is replaced in the test and again in each value, so "7,50" is compared as 7.50 and
    // written as "7.50". A null rate makes the test null and leaves all eight tags out. The test
    // casts the rate to a number, so the column has to hold null or numeric text.
    for (const auto &[tag, coluna] : std::initializer_list<std::pair<const char *, const char *>>{
             {"vBCUFFim_676", "difa_base_calc_uf_destino"}, {"pICMSUFFim_677", "difa_aliquota_uf_destino"},
             {"pICMSInter_678", "difa_aliquota_interestadual"}, {"pICMSInterPart_679", "difa_percentual_partilha"},
             {"vICMSUFFim_680", "difa_valor_icms_uf_destino"}, {"vICMSUFIni_681", "difa_valor_icms_uf_inicio"},
             {"pFCPUFFim_682", "difa_percentual_combate_pobre"}, {"vFCPUFFim_683", "difa_valor_combate_pobreza"}})
        t.todas(QLatin1String(tag), quando(difa, QStringLiteral("replace(v.%1, ',', '.')").arg(QLatin1String(coluna))));

    // These come from the company's parameter row, reached by a left join: a company without one
    // gets nulls here but keeps its CT-e row.
    t.todas(QStringLiteral("CNPJ_471"), QStringLiteral("p.cnpj_resp_tecnico"));
    t.todas(QStringLiteral("xContato_472"), QStringLiteral("p.nome_resp_tecnico"));
    t.todas(QStringLiteral("email_473"), QStringLiteral("p.email_resp_tecnico"));
    t.todas(QStringLiteral("fone_474"), QStringLiteral("p.fone_resp_tecnico"));
    // The hash and its identifier go together or not at all. The value is a parameter because it
    // is computed in the program from the key, and gerarCTe must have it before it opens the
    // query. The cast gives the server a type for the parameter; the same name stands in all three
    // selects, so it is set once.
    const QString hash = QStringLiteral("coalesce(p.envia_hash_resp_tecnico, 0) = 1");
    t.todas(QStringLiteral("idCSRT_475"), quando(hash, QStringLiteral("p.id_csrt_resp_tecnico::text")));
    t.todas(QStringLiteral("hashCSRT_476"), quando(hash, QStringLiteral("cast(:hashcsrt as text)")));
    return t.lista;
}

// Indexed by SqlTagsCTe's layout counter: 0 is A, 1 is B, 2 is C. The three conditions exclude
// each other and leave no version out, null being caught by the coalesce, so just one select of
// the union can match a given CT-e. Keep them in step with layoutCTe, which makes the same split
// in code.
const char *const kCondicaoLayout[] = {
    "coalesce(v.versao_modal, '') not in ('3.00', '4.00')",
    "v.versao_modal = '3.00'",
    "v.versao_modal = '4.00'",
};

// Layout A of the detail queries, on the CT-e row c.
const char *const kLayoutA = "coalesce(c.versao_modal, '') not in ('3.00', '4.00')";

// A code padded with zeros to n characters; a longer one is kept whole.
QString zeros(const QString &expr, int n)
{
    // On its own, lpad cuts a text longer than the target, hence the greatest: "123" to 9 gives
    // "000000123", while a text of 12 characters with n = 9 is padded to 12, which changes
    // nothing. A null stays null.
    return QStringLiteral("lpad(%1, greatest(%2, length(%1)), '0')").arg(expr).arg(n);
}

QString sqlInfNFe()
{
    // One query feeds two kinds of block. Model 55 fills the access key and PIN and leaves mod_605
    // null; models 01 and 04 fill mod_605 and the invoice's own fields. blocos reads mod_605 to
    // choose between InfNFe and InfNF, so that column must stay null for model 55. The padding
    // makes a model stored as "1" match "01".
    const QString papel = QStringLiteral("lpad(d.modelo, 2, '0')");
    const QString nfe = papel + QStringLiteral(" = '55'");
    const QString papelNF = papel + QStringLiteral(" <> '55'");
    // The pickup address of an invoice needs three things at once: layout A, a paper model, and
    // the flag on the document itself. The layout condition refers to the alias c, so the query
    // has to keep the CT-e joined under that name.
    const QString retirada = QStringLiteral("%1 and %2 and d.retirada_diferente = 1").arg(QLatin1String(kLayoutA), papelNF);
    return QStringLiteral(
               "/*PRG# 9039*/\n"
               "select case when %1 then %3 end \"mod_605\",\n"
               "       case when %2 then d.nfe_chave_acesso end \"chave_156\",\n"
               "       case when %2 then d.nfe_pin end \"pin_157\",\n"
               "       case when %1 then d.serie end \"serie_132\",\n"
               "       case when %1 then d.numero_documento end \"nDoc_133\",\n"
               "       case when %1 then to_char(d.data_emissao, 'YYYY-MM-DD') end \"dEmi_134\",\n"
               "       case when %1 then to_char(d.valor_base_calculo, 'fm999999990.00') end \"vBC_135\",\n"
               "       case when %1 then to_char(d.valor_icms, 'fm999999990.00') end \"vICMS_136\",\n"
               "       case when %1 then to_char(d.valor_base_calculo_st, 'fm999999990.00') end \"vBCST_137\",\n"
               "       case when %1 then to_char(d.valor_st, 'fm999999990.00') end \"vST_138\",\n"
               "       case when %1 then to_char(d.valor_produtos, 'fm999999990.00') end \"vProd_139\",\n"
               "       case when %1 then to_char(d.valor_nota, 'fm999999990.00') end \"vNF_140\",\n"
               "       case when %1 then d.cfop end \"nCFOP_141\",\n"
               "       case when %4 then kaldo.so_numero(d.retirada_cnpj) end \"cnpj_145\",\n"
               "       case when %4 then d.retirada_nome end \"xNome_147\",\n"
               "       case when %4 then d.retirada_endereco end \"xLgr_148\",\n"
               "       case when %4 then d.retirada_numero end \"nro_149\",\n"
               "       case when %4 then d.retirada_bairro end \"xBairro_151\",\n"
               "       case when %4 then r.codigo_municipio_ibge::text end \"cMun_152\",\n"
               "       case when %4 then r.descricao end \"xMun_153\",\n"
               "       case when %4 then r.uf::text end \"uf_154\",\n"
               "       d.id_cte_documento /* campo chave sempre na ultima posicao */\n"
               "  from kaldo_fis.cte_documento d\n"
               "  join kaldo_fis.cte c on c.id_cte = d.id_cte\n"
               "  left join kaldo_fin.cidade r on r.id_cidade = d.retirada_id_cidade\n"
               " where d.id_cte = :id_cte and lpad(d.modelo, 2, '0') in ('01', '04', '55')\n"
               "   and coalesce(c.tipo_cte, 0) not in (1, 2) and coalesce(c.tipo_servico, 0) not in (3, 4)\n"
               " order by d.id_cte_documento")
        .arg(papelNF, nfe, papel, retirada);
}

// Takes models 00, 10 and 99, none of which sqlInfNFe accepts, so a document is written by one of
// the two queries at most. The type filter is also wider here: it shuts out type 1, where
// sqlInfNFe shuts out types 1 and 2.
const char *const kSqlInfOutros = R"(/*PRG# 9039*/
select lpad(d.modelo, 2, '0') "tpDoc_159",
       case when lpad(d.modelo, 2, '0') = '99' then 'Outros' end "descOutros_160",
       d.numero_documento "nDoc_161",
       to_char(d.data_emissao, 'YYYY-MM-DD') "dEmi_162",
       to_char(d.valor_nota, 'fm999999990.00') "vDocFisc_163",
       to_char(d.data_previsao, 'YYYY-MM-DD') "dPrev_801",
       d.id_cte_documento /* campo chave sempre na ultima posicao */
  from kaldo_fis.cte_documento d
  join kaldo_fis.cte c on c.id_cte = d.id_cte
 where d.id_cte = :id_cte and lpad(d.modelo, 2, '0') in ('00', '10', '99')
   and coalesce(c.tipo_cte, 0) <> 1 and coalesce(c.tipo_servico, 0) not in (3, 4)
 order by d.id_cte_documento)";

// Components tied to a complement are left out here, because gerarComplementos writes them under
// their own complement; without the null test they would appear twice. The name is cut to 15
// characters.
const char *const kSqlCompPrest = R"(/*PRG# 9039*/
select substr(m.descricao, 1, 15) "xNome_231",
       to_char(s.valor_componente, 'fm999999990.00') "vComp_232",
       s.id_cte_servico_componente /* campo chave sempre na ultima posicao */
  from kaldo_fis.cte_servico_componente s
  join kaldo_fis.cte c on c.id_cte = s.id_cte
  left join kaldo_mat.material m on m.codigo_material = s.codigo_material
 where s.id_cte = :id_cte and s.id_cte_complemento is null and coalesce(c.tipo_cte, 0) <> 1
 order by s.id_cte_servico_componente)";

// The measure type is looked up by unit first, with the one stored on the cargo row as fallback.
// The quantity has four decimals, so 12.5 gives "12.5000". The plain list test on the type also
// drops a CT-e whose type is null, unlike the queries that coalesce it to 0.
const char *const kSqlCarga = R"(/*PRG# 9039*/
select g.unidade_medida "cUnid_274",
       coalesce(t.tipo_medida, g.tipo_medida) "tpMed_275",
       to_char(g.quantidade, 'fm99999999990.0000') "qCarga_276",
       g.id_cte_carga /* campo chave sempre na ultima posicao */
  from kaldo_fis.cte_carga g
  join kaldo_fis.cte c on c.id_cte = g.id_cte
  left join kaldo_fis.v_cte_tipo_medida t on t.codigo_unidade = g.unidade_medida
 where g.id_cte = :id_cte and c.tipo_cte in (0, 3)
 order by g.id_cte_carga)";

// Insurance rows exist in layout A alone. A cargo value of 0 is turned into null, so it counts as
// not informed instead of being written as "0.00"; the endorsement number is given for type 0 but
// not for type 3.
const char *const kSqlSeguro = R"(/*PRG# 9039*/
select s.responsavel_seguro::text "respSeg_299",
       s.nome_seguradora "xSeg_300",
       s.numero_apolice "nApol_301",
       case when c.tipo_cte = 0 then s.numero_averbacao end "nAver_302",
       to_char(nullif(s.valor_carga, 0), 'fm999999990.00') "vCarga_675",
       s.id_cte_seguro /* campo chave sempre na ultima posicao */
  from kaldo_fis.cte_seguro s
  join kaldo_fis.cte c on c.id_cte = s.id_cte
 where s.id_cte = :id_cte and c.tipo_cte in (0, 3)
   and coalesce(c.versao_modal, '') not in ('3.00', '4.00')
 order by s.id_cte_seguro)";

// The previous documents' keys: those of the CT-e's trip order, or of the
// CT-e itself when it has no trip order, in the order they were typed.
const char *const kChavesAnteriores = R"(
  chaves as (
    select a.chave_acesso, a.id_viagem_pedido_docanterior ordem
      from kaldo_fis.viagem_pedido_docanterior a
      join kaldo_fis.cte c on c.id_cte_viagem_pedido = a.id_cte_viagem_pedido
     where c.id_cte = :id_cte and a.chave_acesso is not null
    union all
    select a.chave_acesso, a.id_cte_docanterior
      from kaldo_fis.cte_docanterior a
      join kaldo_fis.cte c on c.id_cte = a.id_cte
     where c.id_cte = :id_cte and c.id_cte_viagem_pedido is null and a.chave_acesso is not null
  ))";

QString sqlDocAnteriorEmissor()
{
    // Finds who issued the previous documents. The role comes from the trip order if the CT-e has
    // one, otherwise from the CT-e. Roles 0 to 4 take that party's data; with no role the CNPJ is
    // cut from positions 7 to 20 of the key and the entity looked up by it, limited to one so that
    // duplicate registrations cannot multiply rows. Grouping folds keys of the same issuer
    // together, and min(ordem) keeps the order in which they were typed. No keys means no rows.
    return QStringLiteral(
               "/*PRG# 9039*/\n"
               "with %1,\n"
               "  origem as (\n"
               "    select v.*, case when v.id_cte_viagem_pedido is not null then p.emissor_doc_anterior_papel\n"
               "                     else v.emissor_doc_anterior_papel end papel\n"
               "      from kaldo_fis.v_cte v\n"
               "      left join kaldo_fis.cte_viagem_pedido p on p.id_cte_viagem_pedido = v.id_cte_viagem_pedido\n"
               "     where v.id_cte = :id_cte and coalesce(v.tipo_servico, 0) not in (3, 4)\n"
               "  ),\n"
               "  emissores as (\n"
               "    select case o.papel when 0 then coalesce(o.remetente_cnpj, o.remetente_cpf)\n"
               "                        when 1 then coalesce(o.expedidor_cnpj, o.expedidor_cpf)\n"
               "                        when 2 then coalesce(o.recebedor_cnpj, o.recebedor_cpf)\n"
               "                        when 3 then coalesce(o.destinatario_cnpj, o.destinatario_cpf)\n"
               "                        when 4 then coalesce(o.tomador_cnpj, o.tomador_cpf)\n"
               "                        else substr(k.chave_acesso, 7, 14) end cnpj,\n"
               "           case o.papel when 0 then o.remetente_ie when 1 then o.expedidor_ie when 2 then o.recebedor_ie\n"
               "                        when 3 then o.destinatario_ie when 4 then o.tomador_ie\n"
               "                        else case when o.papel is null then e.rg_inscricao end end ie,\n"
               "           case o.papel when 0 then o.remetente_uf when 1 then o.expedidor_uf when 2 then o.recebedor_uf\n"
               "                        when 3 then o.destinatario_uf when 4 then o.tomador_uf\n"
               "                        else case when o.papel is null then e.uf::text end end uf,\n"
               "           case o.papel when 0 then o.remetente_razao_social when 1 then o.expedidor_razao_social\n"
               "                        when 2 then o.recebedor_razao_social when 3 then o.destinatario_razao_social\n"
               "                        when 4 then o.tomador_razao_social\n"
               "                        else case when o.papel is null then e.nome end end nome,\n"
               "           k.ordem\n"
               "      from origem o\n"
               "      join chaves k on true\n"
               "      left join lateral (\n"
               "        select x.rg_inscricao, x.uf, x.nome from kaldo_ven.entidade x\n"
               "         where o.papel is null and kaldo.so_numero(x.cpf_cnpj) = substr(k.chave_acesso, 7, 14)\n"
               "         order by x.id_entidade limit 1) e on true\n"
               "  )\n"
               "select cnpj \"CNPJ_284\", ie \"IE_286\", uf \"UF_287\", nome \"xNome_288\",\n"
               "       min(ordem) ordem /* campo chave sempre na ultima posicao */\n"
               "  from emissores\n"
               " group by cnpj, ie, uf, nome\n"
               " order by min(ordem)")
        .arg(QLatin1String(kChavesAnteriores).trimmed());
}

QString sqlChavesAnteriores(const QString &tag, const QString &servico)
{
    // The same keys serve two blocks, told apart by the service condition passed in: chCTe_1410
    // asks for a service other than 3 and 4, ChCTeMultimodal_1415 for service 4. A CT-e can
    // therefore fill one of them but not both. If one condition is widened, check it against the
    // other and against sqlDocAnteriorEmissor, which opens the block the first one is nested in.
    return QStringLiteral(
               "/*PRG# 9039*/\n"
               "with %1\n"
               "select k.chave_acesso \"%2\",\n"
               "       k.ordem /* campo chave sempre na ultima posicao */\n"
               "  from chaves k\n"
               "  join kaldo_fis.cte c on c.id_cte = :id_cte\n"
               " where %3\n"
               " order by k.ordem")
        .arg(QLatin1String(kChavesAnteriores).trimmed(), tag, servico);
}

// The complement rows, then, from layout 4 on, the row of the CT-e's own
// complemented key (key 0: no components follow it).
const char *const kSqlComplemento = R"(/*PRG# 9039*/
select x."chave_467", x."chCTE_1414", x.id_cte_complemento /* campo chave sempre na ultima posicao */
  from (
    select k.chave_acesso_complemento "chave_467", cast(null as text) "chCTE_1414", k.id_cte_complemento
      from kaldo_fis.cte_complemento k
      join kaldo_fis.cte c on c.id_cte = k.id_cte
     where k.id_cte = :id_cte and c.tipo_cte = 1
    union all
    select cast(null as text), c.chave_acesso_complemento, 0
      from kaldo_fis.cte c
     where c.id_cte = :id_cte and c.tipo_cte = 1 and substr(c.versao_modal, 1, 1) ~ '^[4-9]$'
  ) x
 order by case when x.id_cte_complemento = 0 then 1 else 0 end, x.id_cte_complemento)";

// Every complement's components, by complement (the key column).
const char *const kSqlComplementoCompPrest = R"(/*PRG# 9039*/
select m.descricao "xNome_471",
       to_char(s.valor_componente, 'fm999999990.00') "vComp_472",
       s.id_cte_complemento /* campo chave sempre na ultima posicao */
  from kaldo_fis.cte_servico_componente s
  join kaldo_fis.cte_complemento k on k.id_cte_complemento = s.id_cte_complemento
  left join kaldo_mat.material m on m.codigo_material = s.codigo_material
 where k.id_cte = :id_cte
 order by s.id_cte_complemento, s.id_cte_servico_componente)";

// The paying document is padded on the left with blanks to 14 characters, so one of 11 digits gets
// three blanks in front. Like insurance, toll vouchers are limited to layout A and to types 0 and
// 3.
const char *const kSqlValePedagio = R"(/*PRG# 9039*/
select kaldo.so_numero(p.cnpj_fornecedor) "CNPJForn_1002",
       p.numero_comprovante "nCompra_1003",
       lpad(kaldo.so_numero(p.cnpj_pagamento), 14, ' ') "CNPJPg_1004",
       p.id_cte_vale_pedagio /* campo chave sempre na ultima posicao */
  from kaldo_fis.cte_vale_pedagio p
  join kaldo_fis.cte c on c.id_cte = p.id_cte
 where p.id_cte = :id_cte and c.tipo_cte in (0, 3)
   and coalesce(c.versao_modal, '') not in ('3.00', '4.00')
 order by p.id_cte_vale_pedagio)";

QString sqlVeiculos()
{
    // In layout A a vehicle fills the veic tags, and its owner's too when the property type is T.
    // In the other layouts just xCampo_89 and xTexto_90 are filled, which makes blocos write the
    // plate as an ObsCont block. The layout test cannot be null, so its negation covers precisely
    // the remaining CT-e.
    const QString a = QLatin1String(kLayoutA);
    const QString terceiro = a + QStringLiteral(" and x.tipo_propriedade_veiculo = 'T'");
    // The limit of four sits in the inner select and works in the order of the ids; the sort by
    // tp_veic comes after it. With five vehicles the fifth is dropped even if it would have sorted
    // first. tp_veic is 1 for a vehicle whose tipo_rodado is null or 00, and these come first. The
    // outer select sees just the alias x, which is why "c." is replaced in the conditions passed
    // in.
    return QStringLiteral(
               "/*PRG# 9039*/\n"
               "select case when %1 then x.codigo_interno end \"cInt_332\",\n"
               "       case when %1 then %3 end \"renavam_333\",\n"
               "       case when %1 then x.placa end \"placa_334\",\n"
               "       case when %1 then x.tara::text end \"tara_335\",\n"
               "       case when %1 then x.capacidade_kg::text end \"capKG_336\",\n"
               "       case when %1 then coalesce(x.capacidade_m3, 0)::text end \"capM3_337\",\n"
               "       case when %1 then x.tipo_propriedade_veiculo::text end \"tpProp_338\",\n"
               "       case when %1 then x.tp_veic end \"tpVeic_339\",\n"
               "       case when %1 then x.tipo_rodado end \"tpRod_340\",\n"
               "       case when %1 then coalesce(x.tipo_carroceria, '00') end \"tpCar_341\",\n"
               "       case when %1 then x.uf end \"uf_342\",\n"
               "       case when %2 and x.proprietario_tipo = 'F' then %4 end \"CPF_344\",\n"
               "       case when %2 and x.proprietario_tipo = 'J' then %5 end \"CNPJ_345\",\n"
               "       case when %2 then %6 end \"RNTRC_346\",\n"
               "       case when %2 then x.proprietario_nome end \"xNome_347\",\n"
               "       case when %2 then case when upper(trim(x.proprietario_ie)) = 'ISENTO' then 'ISENTO'\n"
               "                              else kaldo.so_numero(x.proprietario_ie) end end \"IE_348\",\n"
               "       case when %2 then x.proprietario_uf end \"UF_349\",\n"
               "       case when %2 then '2' end \"tpProp_350\",\n"
               "       case when not (%1) then 'PLACA' end \"xCampo_89\",\n"
               "       case when not (%1) then x.placa end \"xTexto_90\",\n"
               "       x.id_cte_veiculo /* campo chave sempre na ultima posicao */\n"
               "  from (select v.*, c.versao_modal,\n"
               "               case when coalesce(v.tipo_rodado, '00') = '00' then '1' else '0' end tp_veic\n"
               "          from kaldo_fis.cte_veiculo v\n"
               "          join kaldo_fis.cte c on c.id_cte = v.id_cte\n"
               "         where v.id_cte = :id_cte and c.tipo_cte in (0, 3)\n"
               "         order by v.id_cte_veiculo\n"
               "         limit 4) x\n"
               " order by x.tp_veic desc, x.id_cte_veiculo")
        .arg(QString(a).replace(QStringLiteral("c."), QStringLiteral("x.")), QString(terceiro).replace(QStringLiteral("c."), QStringLiteral("x.")),
             zeros(QStringLiteral("x.renavam"), 9), zeros(QStringLiteral("kaldo.so_numero(x.proprietario_cpf_cnpj)"), 11),
             zeros(QStringLiteral("kaldo.so_numero(x.proprietario_cpf_cnpj)"), 14), zeros(QStringLiteral("x.proprietario_rntrc"), 8));
}

QString sqlMotoristas()
{
    // Same split as for the vehicles: name and CPF in layout A, an observation labelled MOTORISTA
    // in the others, told apart by xCampo_89. The CPF is padded to 11 digits, which restores
    // leading zeros lost in storage. There is no limit on the number of drivers.
    return QStringLiteral(
               "/*PRG# 9039*/\n"
               "select case when %1 then m.nome end \"xNome_354\",\n"
               "       case when %1 then %2 end \"CPF_355\",\n"
               "       case when not (%1) then 'MOTORISTA' end \"xCampo_89\",\n"
               "       case when not (%1) then m.nome end \"xTexto_90\",\n"
               "       m.id_cte_motorista /* campo chave sempre na ultima posicao */\n"
               "  from kaldo_fis.cte_motorista m\n"
               "  join kaldo_fis.cte c on c.id_cte = m.id_cte\n"
               " where m.id_cte = :id_cte and c.tipo_cte in (0, 3)\n"
               " order by m.id_cte_motorista")
        .arg(QLatin1String(kLayoutA), zeros(QStringLiteral("kaldo.so_numero(m.cpf)"), 11));
}

// The billing e-mails (type 'FA') of the paying party, one row per
// address; a party without one gives a row with an empty address.
const char *const kSqlEnvEmail = R"(/*PRG# 9039*/
select distinct x.rotulo, e.id_entidade, e.nome, ee.email, ee.id_entidade_email
  from (select case c.tomador_papel when 4 then 'Tomador' when 0 then 'Remetente' when 3 then 'Destinatario'
                                    when 2 then 'Recebedor' when 1 then 'Expedidor' end rotulo,
               case c.tomador_papel when 4 then c.tomador_id_entidade when 0 then c.remetente_id_entidade
                                    when 3 then c.destinatario_id_entidade when 2 then c.recebedor_id_entidade
                                    when 1 then c.expedidor_id_entidade end id_entidade
          from kaldo_fis.cte c
         where c.id_cte = :id_cte) x
  join kaldo_ven.entidade e on e.id_entidade = x.id_entidade
  left join kaldo_ven.entidade_email ee on ee.id_entidade = e.id_entidade and ee.tipo_mail = 'FA'
 order by ee.id_entidade_email)";

// The left join and the coalesce make a company without a parameter row read as one that does not
// send the hash, while its key is still returned.
const char *const kSqlChaveCTe = R"(/*PRG# 9039*/
select c.chave_acesso, coalesce(p.envia_hash_resp_tecnico, 0) envia_hash_resp_tecnico
  from kaldo_fis.cte c
  left join kaldo_nfe.parametros p on p.codigo_empresa = c.codigo_empresa
 where c.id_cte = :id_cte)";

const char *const kSqlGravarArquivoTX2 =
    "/*PRG# 9039*/ update kaldo_fis.cte set arquivo_tx2 = :arquivo_tx2 where id_cte = :id_cte";

// Closes the query however the block ends.
class Fechar
{
public:
    // Keeps a reference, so the query must outlive this object. Where two are declared together
    // they close in reverse order.
    explicit Fechar(TQuery &q) : m_q(q) {}
    ~Fechar()
    {
        // Destructors do not let exceptions out by default: one leaving Close here would end the
        // program, and could do so while another error is already on its way to the caller. It is
        // dropped so that the first error is the one reported.
        try {
            m_q.Close();
        } catch (...) {
        }
    }

private:
    TQuery &m_q;
};

// Depends on the rule noted in the SQL that the key is the last column. A column added after it
// would silently change what gerarComplementos compares.
qlonglong chaveDaLinha(const TQuery &q)
{
    return q.Fields(q.FieldCount() - 1).AsLargeInt();
}

// A column that is not in the result counts as empty, just like a null or blank one, so a misspelt
// tag name would show up as a validation failure and not as an error.
bool vazio(const TQuery &q, const char *campo)
{
    const TField *f = q.FindField(QLatin1String(campo));
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

bool presente(const TQuery &q, const char *campo)
{
    return !vazio(q, campo);
}

QString texto(const TQuery &q, const char *campo)
{
    const TField *f = q.FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}

} // namespace

// Compares the text exactly: "3.00" is B, "4.00" is C, and anything else, an empty version
// included, is A. The SQL conditions in kCondicaoLayout and kLayoutA make the same split, and the
// three have to change together.
TLayoutCTe layoutCTe(const QString &versaoModal)
{
    if (versaoModal == QLatin1String("3.00"))
        return TLayoutCTe::B;
    if (versaoModal == QLatin1String("4.00"))
        return TLayoutCTe::C;
    return TLayoutCTe::A;
}

// The codes stand in one string, two letters each, so a real code starts at an even position: "MG"
// is found at 2 and accepted, "PM" at 1 straddles SP and MG and is refused, and an unknown pair
// gives -1. An empty text passes, since the state is optional here. The search stops at the first
// match, so when a code is added make sure it does not already appear at an odd position further
// left.
bool validaUF(const QString &uf)
{
    static const QString codigos = QStringLiteral("SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO");
    if (uf.isEmpty())
        return true;
    const int pos = codigos.indexOf(uf.toUpper());
    return pos >= 0 && pos % 2 == 0;
}

QString SqlTagsCTe()
{
    const QList<Tag> tags = tabelaTagsCTe();
    QStringList partes;
    for (int layout = 0; layout < 3; ++layout) {
        // The marker comment goes in front of the first select alone, as the three are sent as one
        // statement.
        QString sql = partes.isEmpty() ? QStringLiteral("/*PRG# 9039*/\nselect ") : QStringLiteral("select ");
        for (const Tag &tag : tags) {
            const QString &valor = layout == 0 ? tag.a : layout == 1 ? tag.b : tag.c;
            // A tag missing from a layout still needs its column, and the cast makes that column
            // text like its counterparts. Each present value is cast to text as well, so the three
            // selects agree on types whatever the view delivers. The server takes the result's
            // column names from the first select.
            sql += (valor.isEmpty() ? QStringLiteral("cast(null as text)") : QStringLiteral("(%1)::text").arg(valor))
                   + QStringLiteral(" \"%1\",\n       ").arg(tag.nome);
        }
        // Each select ends with the CT-e's id, which keeps the key in the last column, and with
        // its own layout condition.
        sql += QStringLiteral("v.id_cte /* campo chave sempre na ultima posicao */\n"
                              "  from kaldo_fis.v_cte v\n"
                              "  left join kaldo_nfe.parametros p on p.codigo_empresa = v.codigo_empresa\n"
                              " where v.id_cte = :id_cte and %1")
                   .arg(QLatin1String(kCondicaoLayout[layout]));
        partes << sql;
    }
    return partes.join(QStringLiteral("\nunion all\n"));
}

TGeradorCTeTX2::TGeradorCTeTX2(Log exibirLog) : m_log(std::move(exibirLog))
{
    // The texts are set here and no method below changes them, so a whole batch reuses the same
    // statements with new parameter values. A new query needs its text here, and also an entry in
    // PrepareCount.
    Q_ChaveCTe.SQL.SetText(QString::fromUtf8(kSqlChaveCTe));
    Q_TagsCTe.SQL.SetText(SqlTagsCTe());
    Q_TagsCTeInfNFe.SQL.SetText(sqlInfNFe());
    Q_TagsCTeInfOutros.SQL.SetText(QString::fromUtf8(kSqlInfOutros));
    Q_TagsCTeCompPrest.SQL.SetText(QString::fromUtf8(kSqlCompPrest));
    Q_TagsCTeCarga.SQL.SetText(QString::fromUtf8(kSqlCarga));
    Q_TagsCTeSeguro.SQL.SetText(QString::fromUtf8(kSqlSeguro));
    Q_CTeDocAnteeriorEmissor.SQL.SetText(sqlDocAnteriorEmissor());
    Q_CteDocAnterior.SQL.SetText(sqlChavesAnteriores(QStringLiteral("chCTe_1410"),
                                                     QStringLiteral("coalesce(c.tipo_servico, 0) not in (3, 4)")));
    Q_TagsCTeDocMultimodal.SQL.SetText(sqlChavesAnteriores(QStringLiteral("ChCTeMultimodal_1415"),
                                                           QStringLiteral("c.tipo_servico = 4")));
    Q_TagsCTeComplemento.SQL.SetText(QString::fromUtf8(kSqlComplemento));
    Q_TagsCTeComplementoCompPrest.SQL.SetText(QString::fromUtf8(kSqlComplementoCompPrest));
    Q_TagsCTeValePedagio.SQL.SetText(QString::fromUtf8(kSqlValePedagio));
    Q_TagsCTeVeiculos.SQL.SetText(sqlVeiculos());
    Q_TagsCTeMotoristas.SQL.SetText(sqlMotoristas());
    Q_EnvEmail.SQL.SetText(QString::fromUtf8(kSqlEnvEmail));
    Q_GravarArquivoTX2.SQL.SetText(QString::fromUtf8(kSqlGravarArquivoTX2));
}

int TGeradorCTeTX2::PrepareCount() const
{
    int total = 0;
    // The list is written by hand and has to name each query the constructor fills; one left out
    // would be missing from the total without any error.
    for (const TQuery *q : {&Q_ChaveCTe, &Q_TagsCTe, &Q_TagsCTeInfNFe, &Q_TagsCTeInfOutros, &Q_TagsCTeCompPrest,
                            &Q_TagsCTeCarga, &Q_TagsCTeSeguro, &Q_CTeDocAnteeriorEmissor, &Q_CteDocAnterior,
                            &Q_TagsCTeDocMultimodal, &Q_TagsCTeComplemento, &Q_TagsCTeComplementoCompPrest,
                            &Q_TagsCTeValePedagio, &Q_TagsCTeVeiculos, &Q_TagsCTeMotoristas, &Q_EnvEmail,
                            &Q_GravarArquivoTX2})
        total += q->PrepareCount();
    return total;
}

// Opens a query for one CT-e, closing it first because it may still be open from the previous one.
// Of the queries here Q_TagsCTe is the one with the hash parameter; it is blanked so that an
// opening for validation does not carry the hash of the CT-e generated before. gerarCTe binds that
// parameter itself for the same reason.
void TGeradorCTeTX2::abrir(TQuery &q, qlonglong idCte)
{
    q.Close();
    q.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(idCte);
    if (TParam *hash = q.Params.FindParam(QStringLiteral("hashcsrt")))
        hash->SetAsString(QString());
    q.Open();
}

// Writes one block per row and nothing at all when there are no rows. When a discriminating column
// is named and is not null in a row, that row uses the other block name: an invoice of model 01
// has mod_605 filled and gives incluirInfNF and salvarInfNF, one of model 55 gives incluirInfNFe
// and salvarInfNFe. Both kinds keep the order of the query.
void TGeradorCTeTX2::blocos(TCTe &te, TQuery &q, const QString &nome, const QString &discriminante,
                            const QString &alternativo)
{
    // Declared before the query is opened, so the cursor is also closed when a row fails halfway
    // through.
    Fechar fechar(q);
    abrir(q, te.id_cte);
    for (q.First(); !q.Eof(); q.Next()) {
        const bool outro = !discriminante.isEmpty() && !q.FieldByName(discriminante).IsNull();
        const QString &bloco = outro ? alternativo : nome;
        te.CTe.Add(QStringLiteral("incluir") + bloco);
        adicionarCamposTX2(te.CTe, q, TNomesTX2::ComoInformados);
        te.CTe.Add(QStringLiteral("salvar") + bloco);
    }
}

void TGeradorCTeTX2::gerarDocumentosAnteriores(TCTe &te)
{
    TQuery &emissor = Q_CTeDocAnteeriorEmissor;
    Fechar fechar(emissor);
    abrir(emissor, te.id_cte);
    // Without an issuer there are no previous keys either, so no empty emiDocAnt pair is left in
    // the text.
    if (emissor.IsEmpty())
        return;
    emissor.First();
    te.CTe.Add(QStringLiteral("incluiremiDocAnt"));
    adicionarCamposTX2(te.CTe, emissor, TNomesTX2::ComoInformados);
    // The key blocks must stand between the issuer's opening and closing lines, as they belong to
    // it; written after salvaremiDocAnt they would have no parent. This uses a second query
    // object, so the issuer's cursor stays open meanwhile.
    blocos(te, Q_CteDocAnterior, QStringLiteral("idDocAntEle"));
    te.CTe.Add(QStringLiteral("salvaremiDocAnt"));
}

// Walks complements and components side by side, both sorted by complement id, so one pass over
// each is enough. With complements 10 and 12 and components of 10, 10 and 12, the first block is
// followed by two compComp blocks and the second by one. The component cursor never goes back, so
// changing the order of either query would lose components.
void TGeradorCTeTX2::gerarComplementos(TCTe &te)
{
    TQuery &q = Q_TagsCTeComplemento;
    TQuery &componentes = Q_TagsCTeComplementoCompPrest;
    Fechar fechar(q), fecharComponentes(componentes);
    abrir(q, te.id_cte);
    if (q.IsEmpty())
        return;
    // Opened after the check above, so a CT-e without complements costs one query and not two.
    abrir(componentes, te.id_cte);
    componentes.First();
    for (q.First(); !q.Eof(); q.Next()) {
        te.CTe.Add(QStringLiteral("incluirinfCTeComp"));
        adicionarCamposTX2(te.CTe, q, TNomesTX2::ComoInformados);
        te.CTe.Add(QStringLiteral("salvarinfCTeComp"));
        const qlonglong complemento = chaveDaLinha(q);
        // Key 0 marks the row made from the CT-e's own complemented key. It has its infCTeComp
        // block by now but no components, and skipping it leaves the component cursor untouched.
        if (complemento <= 0)
            continue;
        // The components stand in the order of their complements.
        while (!componentes.Eof() && chaveDaLinha(componentes) < complemento)
            componentes.Next();
        // Stops at the first component of a later complement and leaves the cursor on it, ready
        // for the next turn of the outer loop.
        for (; !componentes.Eof() && chaveDaLinha(componentes) == complemento; componentes.Next()) {
            te.CTe.Add(QStringLiteral("incluircompComp"));
            adicionarCamposTX2(te.CTe, componentes, TNomesTX2::ComoInformados);
            te.CTe.Add(QStringLiteral("salvarcompComp"));
        }
    }
}

// Gathers the payer's billing addresses into one comma-separated list. A party without such an
// address still gives a row, which is reported in red and skipped; the CT-e is generated all the
// same. A null payer role matches no entity, so there are no rows and no message. The address id
// is in the select list because a distinct query may sort just by what it selects.
QString TGeradorCTeTX2::emailsFaturamento(qlonglong idCte)
{
    TQuery &q = Q_EnvEmail;
    Fechar fechar(q);
    abrir(q, idCte);
    QStringList emails;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString email = q.FieldByName(QStringLiteral("email")).AsString().trimmed();
        // Catches both the null of the left join and an address stored as blanks.
        if (!email.isEmpty()) {
            emails << email;
            continue;
        }
        const QString rotulo = q.FieldByName(QStringLiteral("rotulo")).AsString();
        if (m_log) {
            m_log(QCoreApplication::translate("TGeradorCTeTX2", "Email não enviado ao ") + rotulo, kVermelho);
            m_log(QCoreApplication::translate("TGeradorCTeTX2", "Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\""), kVermelho);
            m_log(rotulo + QStringLiteral(": ") + q.FieldByName(QStringLiteral("id_entidade")).AsString() + QStringLiteral(" - ")
                      + q.FieldByName(QStringLiteral("nome")).AsString(),
                  kVermelho);
        }
    }
    return destinatariosTX2(emails, QLatin1Char(','));
}

void TGeradorCTeTX2::gerarCTe(TCTe &te)
{
    // The text and the key are emptied first, so that a TCTe used before cannot keep the lines or
    // the key of an earlier run if something below fails. The caller must have set id_cte.
    te.CTe.Clear();
    te.chave_acesso.clear();

    // Stays empty for a company that does not send it, or when there is no key to compute it from.
    // The key is read by a small query of its own because the main query needs the finished hash
    // as a parameter.
    QString hash;
    {
        TQuery &q = Q_ChaveCTe;
        Fechar fechar(q);
        abrir(q, te.id_cte);
        const QString chave = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("chave_acesso")).AsString();
        // The CSRT code is read only for a company that sends the hash.
        if (!q.IsEmpty() && q.FieldByName(QStringLiteral("envia_hash_resp_tecnico")).AsInteger() == 1
            && !chave.trimmed().isEmpty())
            hash = hashCSRT(CodigoCSRT(), chave);
    }

    {
        TQuery &q = Q_TagsCTe;
        Fechar fechar(q);
        // Opened by hand and not through abrir, which would blank the hash just computed.
        q.Close();
        q.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(te.id_cte);
        q.ParamByName(QStringLiteral("hashcsrt")).SetAsString(hash);
        q.Open();
        // id_3 is "CTe" followed by the key, so the key is the 44 characters from position 3. An
        // unknown id_cte gives no row and a missing key gives null; both end up empty here and
        // stop the generation before a single line is added.
        te.chave_acesso = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("id_3")).AsString().mid(3, 44);
        if (te.chave_acesso.trimmed().isEmpty())
            throw Exception(QCoreApplication::translate("TGeradorCTeTX2", "Atenção! A Chave de acesso não foi gerada corretamente!"));
        te.CTe.Add(QStringLiteral("incluirCTe"));
        adicionarCamposTX2(te.CTe, q, TNomesTX2::ComoInformados);
        te.CTe.Add(QStringLiteral("salvarCTe"));
    }

    // The detail blocks follow the closed main block in a fixed order. Documents, vehicles and
    // drivers name a discriminating column, since their queries deliver two kinds of block; the
    // others have one name each.
    blocos(te, Q_TagsCTeInfNFe, QStringLiteral("InfNFe"), QStringLiteral("mod_605"), QStringLiteral("InfNF"));
    blocos(te, Q_TagsCTeInfOutros, QStringLiteral("InfOutros"));
    blocos(te, Q_TagsCTeCompPrest, QStringLiteral("Comp"));
    blocos(te, Q_TagsCTeCarga, QStringLiteral("infQ"));
    blocos(te, Q_TagsCTeSeguro, QStringLiteral("seg"));
    gerarDocumentosAnteriores(te);
    blocos(te, Q_TagsCTeDocMultimodal, QStringLiteral("infCTeMultimodal"));
    gerarComplementos(te);
    blocos(te, Q_TagsCTeValePedagio, QStringLiteral("valePed"));
    blocos(te, Q_TagsCTeVeiculos, QStringLiteral("veic"), QStringLiteral("xCampo_89"), QStringLiteral("ObsCont"));
    blocos(te, Q_TagsCTeMotoristas, QStringLiteral("moto"), QStringLiteral("xCampo_89"), QStringLiteral("ObsCont"));
    // A plain line outside any block, written even when no address was found.
    te.CTe.Add(QStringLiteral("emaildestinatario=") + emailsFaturamento(te.id_cte));

    // Comes last so that the stored copy holds the complete text. A failure there does not reach
    // the caller, who already has the lines in te.
    gravarArquivoTX2CTe(te);
}

// Takes the next batch number from the sequence for any version and returns it, but appends the
// batch header just for versions other than 4.00. With number 57 and version 3.00 the lot gains
// the four lines from incluirenviCTe to salvarenviCTe, idLote=57 among them; with 4.00 it is left
// as it was. The lines are appended, so the caller has to add the header before the CT-e.
qlonglong TGeradorCTeTX2::gerarNumeroLoteCTe(QStringList &lote, const QString &versaoCteModal)
{
    const qlonglong numero = qlonglong(ProximoSequencial(QStringLiteral("kaldo_fis.sq_cte_numero_lote")));
    if (versaoCteModal.trimmed() != QLatin1String("4.00"))
        lote << QStringLiteral("incluirenviCTe") << QStringLiteral("idLote=") + QString::number(numero)
             << QStringLiteral("versao=") + valorTX2(versaoCteModal, {}, TBrancosTX2::ComoGravados) << QStringLiteral("salvarenviCTe");
    return numero;
}

// Checks everything before answering, so the user sees all the problems of a CT-e in one go
// instead of one per attempt. It returns false after at least one failure, and works the same
// without a log, just silently.
bool TGeradorCTeTX2::validaTagsCTe(const QString &rotulo, qlonglong idCte)
{
    bool valido = true;
    const auto falha = [&](const QString &texto) {
        // A blank line goes ahead of the first failure alone, setting this CT-e's messages apart
        // in the log.
        if (valido && m_log)
            m_log(QString(), kVermelho);
        valido = false;
        if (m_log)
            m_log(texto, kVermelho);
    };
    const QString erro = QCoreApplication::translate("TGeradorCTeTX2", "ERRO TAG CTe ") + rotulo;

    {
        TQuery &q = Q_TagsCTeVeiculos;
        Fechar fechar(q);
        abrir(q, idCte);
        // A notice in black that does not go through falha, so a CT-e without vehicles is still
        // reported as valid by this method.
        if (q.IsEmpty() && m_log)
            m_log(QCoreApplication::translate("TGeradorCTeTX2", "ERRO CTE: ") + rotulo + QCoreApplication::translate("TGeradorCTeTX2", ". É necessário informar um veículo."), kPreto);
        for (q.First(); !q.Eof(); q.Next()) {
            const QString placa = texto(q, "placa_334");
            // Counts characters of the text: 999999 passes, 1000000 does not. This column and both
            // state columns are null outside layout A, and an empty text passes all three tests,
            // so in layouts B and C the vehicle checks find nothing to complain about.
            if (texto(q, "capKG_336").size() > 6)
                falha(erro + QCoreApplication::translate("TGeradorCTeTX2", ".O campo Capacidade (KG) do Veículo ") + placa
                      + QCoreApplication::translate("TGeradorCTeTX2", " ultrapassou 6 caracteres."));
            if (!validaUF(texto(q, "uf_342")))
                falha(erro + QCoreApplication::translate("TGeradorCTeTX2", ".O campo UF Placa do Veículo ") + placa + QCoreApplication::translate("TGeradorCTeTX2", " está incorreto."));
            if (!validaUF(texto(q, "UF_349")))
                falha(erro + QCoreApplication::translate("TGeradorCTeTX2", ".O campo UF do Proprietário do Veículo ") + placa
                      + QCoreApplication::translate("TGeradorCTeTX2", " está incorreto."));
        }
    }

    {
        TQuery &q = Q_TagsCTe;
        Fechar fechar(q);
        abrir(q, idCte);
        // A CT-e the view does not return has no amounts to check and adds no failure here;
        // gerarCTe is where it is stopped, for lack of a key.
        if (!q.IsEmpty()) {
            const QString base = erro + QCoreApplication::translate("TGeradorCTeTX2", ".O campo Base de Cálculo ICMS deverá ser preenchido.");
            const QString aliquota = erro + QCoreApplication::translate("TGeradorCTeTX2", ".O campo Alíquota ICMS deverá ser preenchido.");
            const QString valor = erro + QCoreApplication::translate("TGeradorCTeTX2", ".O campo Valor Imposto ICMS deverá ser preenchido.");
            // CST 00. The tag is present just for that code and outside Simples Nacional, so it
            // alone decides whether the three amounts are required. A base of zero is the text
            // "0.00", which counts as filled in; what fails is a null.
            if (presente(q, "cst_609")) {
                if (vazio(q, "vBC_610"))
                    falha(base);
                if (vazio(q, "pICMS_611"))
                    falha(aliquota);
                if (vazio(q, "vICMS_612"))
                    falha(valor);
            }
            if (presente(q, "cst_613")) {
                // CST 20 is about the reduced base, so here a rate of "0.00" is refused just like
                // a missing one. The comparison is on text and depends on v2 writing exactly two
                // decimals.
                if (vazio(q, "pRedBC_614") || texto(q, "pRedBC_614").trimmed() == QLatin1String("0.00"))
                    falha(erro + QCoreApplication::translate("TGeradorCTeTX2", ".O campo Alíquota Redução ICMS deverá ser preenchido."));
                if (vazio(q, "vBC_615"))
                    falha(base);
                if (vazio(q, "pICMS_616"))
                    falha(aliquota);
                if (vazio(q, "vICMS_617"))
                    falha(valor);
            }
            // CST 60, whose amounts travel under the retained-tax tags but come from the same
            // base, value and rate columns, hence the same messages. The remaining CST codes have
            // no check of their own here.
            if (presente(q, "cst_619")) {
                if (vazio(q, "vBCSTRet_620"))
                    falha(base);
                if (vazio(q, "vICMSSTRet_621"))
                    falha(valor);
                if (vazio(q, "pICMSSTRet_622"))
                    falha(aliquota);
            }
        }
    }
    return valido;
}

void TGeradorCTeTX2::gravarArquivoTX2CTe(const TCTe &te)
{
    // Nothing gets out of this method and it returns no result, so the caller cannot tell whether
    // the copy was stored. A later generation of the same CT-e overwrites the column.
    try {
        TQuery &q = Q_GravarArquivoTX2;
        q.ParamByName(QStringLiteral("arquivo_tx2")).SetAsString(te.CTe.Text());
        q.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(te.id_cte);
        TDatabase &db = q.Database();
        // The transaction is begun before the update so that a failed write is confined to it.
        // Commit is reached just when TrySavepointed returns true.
        TTransaction transaction(db);
        if (TrySavepointed(db, [&] { q.ExecSQL(); }))
            transaction.Commit();
    } catch (...) {
        // The block is in the batch already; the stored copy is a record.
    }
}
