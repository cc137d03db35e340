/*
 * Supplies a company's e-document settings and the text for a status code. The statement is run
 * elsewhere with :codigo_empresa, and the resulting row goes to ManagerSettingsDe, which picks out
 * the manager's connection fields by the statement's column names, so the two must change
 * together. The status text is independent of that row and is fetched with a query of its own.
 */
#include "edoc/core/ParametrosEdoc.h"
#include "platform/core/TQuery.h"

QString SqlParametrosEdoc()
{
    // The company must exist in kaldo_fis.empresa or no row comes back, while a missing
    // kaldo_fin.parametros row only turns enviar_email_boleto into 0. The state picks svc: SP
    // gives SVC-AN, and a state outside the list, such as BA, gives SVC-RS.
    return QStringLiteral(
        "select p.edoc_usuario, p.edoc_grupo, p.edoc_senha, p.edoc_host, p.edoc_porta, p.edoc_serie_scan,\n"
        "       p.edoc_motivos_contingencia, p.edoc_delimitador, kaldo.so_numero(e.cgc) cnpj, p.impressoras_edoc,\n"
        "       p.versao_cte_modal,\n"
        "       case when e.uf in ('AC','AL','AP','DF','ES','MG','PB','RJ','RN','RO','RR','RS','SC','SE','SP','TO')\n"
        "            then 'SVC-AN' else 'SVC-RS' end svc,\n"
        "       coalesce(p.qtd_dias_notificacao, 50) qtd_dias_notificacao, e.cidade,\n"
        "       coalesce(pf.enviar_email_boleto, 0) enviar_email_boleto, p.codigo_empresa,\n"
        "       coalesce(p.identificacao_ambiente_nfe, 2) identificacao_ambiente_nfe, p.id_csrt_resp_tecnico,\n"
        "       coalesce(p.envia_hash_resp_tecnico, 0) envia_hash_resp_tecnico,\n"
        "       coalesce(p.ativa_controle_epec, 0) ativa_controle_epec,\n"
        "       coalesce(p.controle_epec_intervalo, 0) controle_epec_intervalo\n"
        "  from kaldo_nfe.parametros p\n"
        "  join kaldo_fis.empresa e on e.codigo_empresa = p.codigo_empresa\n"
        "  left join kaldo_fin.parametros pf on pf.codigo_empresa = p.codigo_empresa\n"
        " where p.codigo_empresa = :codigo_empresa");
}

ManagerSettings ManagerSettingsDe(const TDataSet &q)
{
    ManagerSettings s;
    // Without a row the settings stay as ManagerSettings builds them, and no field is read.
    if (q.IsEmpty())
        return s;
    s.edoc_host = q.FieldByName(QStringLiteral("edoc_host")).Value();
    s.edoc_porta = q.FieldByName(QStringLiteral("edoc_porta")).Value();
    s.edoc_grupo = q.FieldByName(QStringLiteral("edoc_grupo")).Value();
    s.edoc_usuario = q.FieldByName(QStringLiteral("edoc_usuario")).Value();
    s.edoc_senha = q.FieldByName(QStringLiteral("edoc_senha")).Value();
    s.edoc_delimitador = q.FieldByName(QStringLiteral("edoc_delimitador")).Value();
    // Already reduced by so_numero in the statement.
    s.cnpj = q.FieldByName(QStringLiteral("cnpj")).AsString();
    return s;
}

// Runs one query per call, so a caller with many rows pays for each of them.
QString descricaoSituacao(const QString &codigo)
{
    TQuery q;
    q.SQL.Add(QStringLiteral("select substr(kaldo_nfe.descricao_situacao(:situacao), 1, 100) descricao from dual"));
    q.ParamByName(QStringLiteral("situacao")).SetAsString(codigo);
    q.Open();
    return q.FieldByName(QStringLiteral("descricao")).AsString();
}
