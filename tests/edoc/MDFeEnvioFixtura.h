/*
 * The full-manifest send scenario is built here as data, mostly SQL run on a DbFixture. bancoEnvio
 * prepares the database once; manifestoCompleto then writes any number of manifests into it, each
 * under its own id, and releases them through the database's own function. The steps depend on
 * each other: the children refer to the city, entity and classification rows that bancoEnvio adds,
 * and the manifest's changes are made before its release. The last two helpers serve the sending
 * side: one configures a ManagerClient from the stored settings, the other reads back what was
 * logged.
 */
#pragma once
// Released manifests for the send tests: the carrier of the manifest
// schema tests, and one manifest with every group of its TX2 block filled
// (two loading municipalities, one of them twice; two unloading ones with
// documents of all four kinds; seals, CIOT, two drivers, vehicles 2 and 4,
// a toll voucher, two insurances with endorsements, one of them blank, a
// term payment with components and instalments).
#include "mdfe/MdfeCadastros.h"

#include "edoc/core/ManagerClient.h"
#include "edoc/core/ParametrosEdoc.h"
#include "platform/core/TQuery.h"

#include <QSqlQuery>

namespace MDFeEnvioFixtura {

using namespace MdfeCadastros;

// Company 1's technical responsible, its manager and the effective dates
// of the three technical notes in homologation.
inline void parametros(DbFixture &db)
{
    // These inserts have no conflict clause, so they are meant for one run on a database that does
    // not hold the rows yet. City 3 and entity 30 are not free choices: filhos uses city 3 as the
    // second unloading municipality and entity 30 as the party responsible for the freight
    // payment. The host and port are just stored values here; a test that talks to a running fake
    // manager has to put that manager's port in their place.
    db.exec(QStringLiteral(
        "insert into kaldo_mat.estado (uf, nome, codigo_orgao_sefaz) values ('SC', 'Santa Catarina', 42);"
        "insert into kaldo_fin.cidade (id_cidade, descricao, codigo_municipio_ibge, uf) values"
        " (3, 'Joinville', 4209102, 'SC');"
        "insert into kaldo_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha,"
        " edoc_delimitador, cnpj_resp_tecnico, nome_resp_tecnico, email_resp_tecnico, fone_resp_tecnico,"
        " id_csrt_resp_tecnico, envia_hash_resp_tecnico) values"
        " (1, '127.0.0.1', '1', 'G1', 'admin', 'segredo', '|', '99888777000166', 'Suporte Kaldo',"
        "  'suporte@kaldo.test', '4733330000', '01', 1);"
        "insert into kaldo_pdv.nota_tecnica_vigencia values"
        " ('2021.001', 1, '58', '1.01', 'H', timestamp '2021-06-01 00:00:00'),"
        " ('2021.002', 1, '58', '1.02', 'H', timestamp '2021-06-01 00:00:00'),"
        " ('2022.001', 1, '58', '1.00', 'H', timestamp '2022-06-01 00:00:00');"
        "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade) values"
        " (30, 300, 'Embarcadora Sul S.A.', '55444333000122', 'J');"));
}

inline QString liberar(DbFixture &db, qlonglong id)
{
    // The function's answer is handed back as text for the caller to compare. manifestoCompleto
    // drops it, so a test about the answer itself calls liberar directly.
    return db.scalar(QStringLiteral("select kaldo_fis_pkg_mdfe.fechar_reabrir_mdfe(%1)").arg(id)).toString();
}

// The children of a full manifest; ids are offset by the manifest's id so
// that several manifests can share one database.
inline void filhos(DbFixture &db, qlonglong id)
{
    // Leaves a block of one hundred ids per manifest: manifest 1 gets base 100 and documents 101
    // to 106, manifest 2 gets base 200 and 201 to 206. New children must stay below base + 100, or
    // they run into the next manifest's block.
    const qlonglong b = id * 100;
    // %1 is the manifest and %2 the base, so "%2 + 3" is added up by the database. Several rows
    // are out of step on purpose of the data: the route states are inserted PR then SP but
    // numbered the other way, and the later instalment has the lower id, so sorting by id, by date
    // or not at all gives different results. The instalments, 2000 + 3000, make the contract's
    // 5000; so do the first two components, 4500 + 500, while the third, of type 50, would bring
    // them to 5001. Vehicle 3 stays null between 2 and 4.
    db.exec(QStringLiteral(
        "update kaldo_fis.mdfe set veiculo2_codigo = 502, veiculo3_codigo = null, veiculo4_codigo = 503,"
        " tipo_ambiente = 2, tipo_transportador = 'ETC', rntrc = '123456', uf_carregamento_inicial = 'SP',"
        " uf_descarregamento_final = 'SC', total_quantidade_cte = 2, total_quantidade_ct = 1, total_quantidade_nfe = 2,"
        " total_quantidade_nf = 1, total_valor_mercadoria_transp = 15234.5, total_peso_bruto_carga = 12500.25,"
        " total_unidade_medida_carga = '01', tipo_carga = 5, produto_predominante = 'Carne bovina resfriada',"
        " gtin = '7891234567895', id_classificacao_fiscal = 1, informacao_fisco = 'Fisco',"
        " informacao_complementar = 'Linha um\r\n  Linha dois ' where id_mdfe = %1;"
        "insert into kaldo_fis.cte (id_cte, chave_acesso) values (%2, '35261112345678000195570010000011111000011114')"
        " on conflict do nothing;"
        "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, chave_acesso, forma_emissao, situacao, data_emissao,"
        " destinatario_cnpj_cpf, valor_total_nota, valor_icms, valor_icms_st) values"
        " (%2, '35261112345678000195550010000022221000022225', 5, 'A', timestamp '2026-11-04 08:00:00',"
        "  '55.444.333/0001-22', 1500.5, 180.06, 0) on conflict do nothing;"
        "insert into kaldo_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, chave_acesso, numero_documento,"
        " serie, data_emissao, valor_total_carga, municipio_descarregamento_id, municipio_carregamento_cod,"
        " municipio_carregamento_nom, emitente_cnpj, emitente_pin_suframa, id_cte, id_nota_fiscal) values"
        " (%2 + 1, %1, 1, null, null, null, null, 1000, 2, 3509502, 'Campinas', null, null, %2, null),"
        " (%2 + 2, %1, 1, '35261112345678000195570010000033331000033338', null, null, null, 2000, 3, 3509502, 'Campinas', null, null, null, null),"
        " (%2 + 3, %1, 2, null, '4455', '3', timestamp '2026-11-01 09:00:00', 1234.5, 2, 4106902, 'Curitiba', null, null, null, null),"
        " (%2 + 4, %1, 3, 'ignorada', null, null, null, 1500.5, 3, null, null, null, null, null, %2),"
        " (%2 + 5, %1, 3, '35261112345678000195550010000044441000044442', null, null, null, 500, 2, null, null, null, null, null, null),"
        " (%2 + 6, %1, 4, null, '778', '1', timestamp '2026-10-30 00:00:00', 9000, 3, null, null, '11222333000181', '123456789', null, null);"
        "insert into kaldo_fis.mdfe_uf_percurso (id_mdfe_uf_percurso, id_mdfe, uf) values (%2 + 2, %1, 'PR'), (%2 + 1, %1, 'SP');"
        "insert into kaldo_fis.mdfe_lacre (id_mdfe_lacre, id_mdfe, lacre) values (%2 + 1, %1, 'L-001'), (%2 + 2, %1, 'L-002');"
        "insert into kaldo_fis.mdfe_ciot (id_mdfe_ciot, id_mdfe, cnpj_responsavel_ciot, registro_ciot) values"
        " (%2 + 1, %1, '55444333000122', 12345678), (%2 + 2, %1, null, 999);"
        "insert into kaldo_fis.mdfe_motorista (id_mdfe_motorista, id_mdfe, nome, cpf) values"
        " (%2 + 1, %1, 'José da Silva', '11122233396'), (%2 + 2, %1, 'Maria Souza', '22233344405');"
        "insert into kaldo_fis.mdfe_vale_pedagio (id_mdfe_vale_pedagio, id_mdfe, vale_pedagio_fornecedor_cnpj,"
        " vale_pedagio_responsavel_cnpj, vale_pedagio_num_comprovante, valor, tipo, combinacao_veicular) values"
        " (%2 + 1, %1, '66555444000133', '12345678000195', 'VP-778', 123.4, 1, 6);"
        "insert into kaldo_fis.mdfe_contratante (id_mdfe_contratante, id_mdfe, cnpj_contratante, nome_contratante) values"
        " (%2 + 1, %1, '55444333000122', 'Embarcadora Sul S.A.');"
        "insert into kaldo_fis.mdfe_seguro (id_mdfe_seguro, id_mdfe, responsavel_seguro, nome_seguradora, cnpj_seguradora,"
        " numero_apolice, cnpj_responsavel) values"
        " (%2 + 1, %1, 4, 'Seguradora Alfa', '33222111000144', 'AP-1', '12345678000195'),"
        " (%2 + 2, %1, 5, 'Seguradora Beta', '44333222000155', 'AP-2', '55444333000122');"
        "insert into kaldo_fis.mdfe_seguro_averbacao (id_mdfe_seguro_averbacao, id_mdfe_seguro, numero_averbacao) values"
        " (%2 + 1, %2 + 1, 'AV-100'), (%2 + 2, %2 + 1, '   '), (%2 + 3, %2 + 2, 'AV-200'), (%2 + 4, %2 + 1, 'AV-101');"
        "insert into kaldo_fis.mdfe_pagamento_frete (id_mdfe_pagamento_frete, id_mdfe, id_responsavel_pagamento,"
        " tipo_pagamento, cnpj_epef, codigo_banco, agencia, digito_agencia, chave_pix, valor_contrato,"
        " valor_adiantamento, transporte_alto_desempenho, permite_antecipar_adiantamento, antecipacao_parcela) values"
        " (%2 + 1, %1, 30, 1, '77666555000144', 1, '1234', '5', null, 5000, 1000, 1, 1, 0);"
        "insert into kaldo_fis.mdfe_componentes_pag_frete (id_mdfe_componentes_pag, id_mdfe_pagamento_frete,"
        " tipo_componente, valor_componente, descricao) values"
        " (%2 + 1, %2 + 1, 4, 4500, 'Frete peso'), (%2 + 2, %2 + 1, 1, 500, 'Pedágio'), (%2 + 3, %2 + 1, 50, 1, 'Fora da lista');"
        "insert into kaldo_fis.mdfe_pagamento_prazo (id_mdfe_pagamento_prazo, id_mdfe_pagamento_frete, data_vencimento,"
        " valor_contrato) values"
        " (%2 + 1, %2 + 1, timestamp '2026-12-20 00:00:00', 2000), (%2 + 2, %2 + 1, timestamp '2026-12-05 00:00:00', 3000);")
                .arg(id)
                .arg(b));
}

// The registers, the settings and the classification the full block reads.
inline std::unique_ptr<DbFixture> bancoEnvio()
{
    auto db = MdfeCadastros::banco();
    // Has to come before any manifestoCompleto call, since the children point at rows inserted
    // here.
    parametros(*db);
    // Classification 1 is the one filhos puts on the manifest. The time zone is a session setting:
    // it holds for this connection, and another connection to the same database starts with its
    // own default.
    db->exec(QStringLiteral("insert into kaldo_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm) values (1, '0201.30.00');"
                            "set time zone 'America/Sao_Paulo'"));
    return db;
}

// A full manifest in typing, released for transmission.
inline qlonglong manifestoCompleto(DbFixture &db, qlonglong id, const QString &antesDeLiberar = {})
{
    // The row must exist before filhos runs, because filhos starts with an update by id, and an
    // update that matches no row changes nothing and raises no error.
    manifesto(db, id);
    filhos(db, id);
    // The caller's SQL runs while the manifest is still unreleased, which is the moment to bend
    // one value of the full block. Each %1 in it becomes the manifest's id: "... where id_mdfe =
    // %1" with id 7 ends in "= 7". An empty text skips the step.
    if (!antesDeLiberar.isEmpty())
        db.exec(antesDeLiberar.arg(id));
    liberar(db, id);
    return id;
}

// Loads company 1's manager settings into the client, as the console does.
inline void configurarEmpresa1(ManagerClient &client, const QVariant &cnpj)
{
    // No DbFixture is passed in, so the settings are read over the connection TQuery itself uses,
    // and that one must reach the test database.
    TQuery q;
    q.SQL.SetText(SqlParametrosEdoc());
    // The order is text, parameter, Open: the parameter belongs to the statement just set, and its
    // value must be there when the query runs.
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(1);
    q.Open();
    // The settings are taken from the query's current row, so this happens while q is still open.
    // The CNPJ comes from the caller instead, which lets one settings row serve different issuers.
    client.configurar(ManagerSettingsDe(q), cnpj);
}

// The texts of the kaldo.log_kaldo rows that begin so, in the order written.
inline QStringList observacoesLog(DbFixture &db, const QString &inicio)
{
    QStringList out;
    QSqlQuery q(db.host());
    // ctid is the row's physical position, which follows the order of writing as long as rows are
    // only appended; updating or deleting log rows in a test can break that order.
    q.prepare(QStringLiteral("select observacao from kaldo.log_kaldo where observacao like ? order by ctid"));
    // Binding the prefix spares the caller from escaping quotes, but % and _ inside it still act
    // as LIKE wildcards. The QString wrapper turns the concatenation into a real string that
    // QVariant accepts, even where Qt's string builder is switched on.
    q.addBindValue(QString(inicio + QLatin1Char('%')));
    q.exec();
    // A failed query also ends the loop at once, so an empty list can mean no matching row or a
    // statement that did not run.
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace MDFeEnvioFixtura
