/*
 * Layers the delivery data over the rows MonitoramentoFixtura has already written: some statements
 * update those rows, the rest insert new ones beside them. NucleoEntregas fixes the order: the
 * base creates the database and its registry, the delivery fake starts, and only then can registra
 * store the fake's URL. A test then opens the core, acts, and reads columns back through valor.
 * Teardown goes the other way, core first and database last.
 */
#pragma once
// The delivery-monitoring tests' world: company 3 on layout 'X' (API 43)
// with every resource of the fake delivery service registered, and load
// list 700 carrying two orders: 701 (client 71, no delivery place, loaded
// first) and 702 (client 72 at delivery place 81 in "São João d'Aliança",
// loaded last, so delivered first); invoices 7501 (order 701, three items,
// with CT-e 88) and 7502 (order 702, one item, no CT-e), and 7503 of order
// 701 cancelled; vehicle 7001 (wheel code 02, owner 70, fleet type 7).
#include "NucleoMonitoramento.h"

#include "support/FakeEntregas.h"

namespace EntregasFixtura {

inline constexpr int kEmpresa = 3;
inline constexpr int kRomaneio = 700;
// The SQL in registra writes this id as a literal 43, as it does the company 3 and the load list
// 700, so changing a constant here means changing those statements too.
inline constexpr int kApi = MonitoramentoFixtura::kApiEntregas;

// Needs MonitoramentoFixtura::registra to have run on the same database. Several statements are
// updates of API 43, company 3's parameters, load list 700 and order 701, and an update that
// matches no row changes nothing and reports no error.
inline void registra(DbFixture &db, const QUrl &url)
{
    using RegistroFixtura::executa;
    // The base registration pointed API 43 at the routing fake. Only the URL is replaced here, so
    // the user and password stored earlier stay in force.
    executa(db, QStringLiteral("update kaldo_mat.integracao_api set url = ? where id_integracao_api = 43"), {url.toString()});
    // Drops the rows 430 and 431 of the base registration, so each name comes from the delivery
    // fake's own list. After this kRecursoLoginEntregas no longer matches a row.
    db.exec(QStringLiteral("delete from kaldo_mat.integracao_recurso where id_integracao_api = 43"));
    // Incremented before use, so the first resource of FakeEntregas::recursos() gets 4301, the
    // second 4302, and so on. Reordering that list changes the ids.
    int id = 4300;
    for (const FakeEntregas::Recurso &r : FakeEntregas::recursos())
        executa(db, QStringLiteral("insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso,"
                                   " id_integracao_recurso, stored_procedure) values (43, ?, ?, ?)"),
                {r.nome, ++id, r.caminho});
    // Item weights follow the product's unit weights: 10 of product 7301 at 1.25 gives 12.5 gross,
    // 1.5 gives 1.875. Invoice 7501's items add up to 22.375 while its header says 1234.5, so a
    // result shows which source was read. Product 7301 appears twice on that invoice. Key K7501 is
    // also tied to a second CT-e, 89, with situacao 'C' and value 999. Coordinates are text with a
    // decimal comma, and client 72 has none of its own, only its delivery place does.
    db.exec(QStringLiteral(R"SQL(
update kaldo_ven.parametros set id_empresa_ravex = 'UN-3', id_embarcador_ravex = 'EMB-9', frete_padrao = 12.5
 where codigo_empresa = 3;
insert into kaldo_fro.proprietario (codigo_proprietario, descricao, cpf_cnpj) values (70, 'Transportes Sete', '11.222.333/0001-81');
insert into kaldo_fro.tipo_frota (codigo_tipo, descricao, capacidade_kg, capacidade_m3) values (7, 'Truck', 14000, 48.5);
insert into kaldo_fro.equipamento (codigo_equipamento, numero_placa, tara, tipo_rodado, codigo_proprietario, frota, codigo_tipo) values
  (7001, 'ENT2B22', 7250.5, '02', 70, 'F-12', 7), (7002, 'ENT3C33', 8000, '00', 70, 'F-13', 7);
update kaldo_ven.romaneio set codigo_veiculo = 7001, km_final = 350.5 where sequencial_romaneio = 700;
insert into kaldo_fin.cidade (id_cidade, descricao, uf) values (7001, 'São Paulo', 'SP'), (7002, 'São João d''Aliança', 'GO')
  on conflict do nothing;
insert into kaldo_fin.tipo_cliente (sequencial_tipo_cliente, descricao) values (31, 'Supermercado'), (32, 'Empório');
insert into kaldo_ven.entidade (id_entidade, nome, inscricao_estadual, fone, id_cidade, uf) values
  (7101, 'Mercado Um Ltda', '123.456.789', '(11) 3232-1000', 7001, 'SP'),
  (7102, 'Empório Dois ME', 'ISENTO', null, 7001, 'SP');
insert into kaldo_fin.cliente (codigo_cliente, id_entidade, razao_social, cgc, email, endereco, numero, bairro, cep,
                               latitude, longitude, sequencial_tipo_cliente) values
  (71, 7101, 'Mercado Um Ltda', '33.444.555/0001-66', 'compras@um.test', 'Rua A', '10', 'Centro', '01310-100',
   '-23,5503', '-46,6331', 31),
  (72, 7102, 'Empório Dois ME', '44.555.666/0001-77', null, 'Rua B', null, 'Vila', '01311-000', null, null, 32);
insert into kaldo_fin.local_entrega (sequencial_local_entrega, codigo_cliente, endereco, numero, bairro, cep, id_cidade, uf,
                                     latitude, longitude) values
  (81, 72, 'Rodovia GO-118', 'km 5', 'Zona Rural', '73.790-000', 7002, 'GO', '-14,7012', '-47,5234');
update kaldo_ven.pedido set codigo_cliente = 71, ordem_carregamento = 1, data_emissao = '2026-03-01 08:00:00',
       data_entrega = '2026-03-03 14:30:00', observacao = 'Entregar pela manhã'
 where sequencial_pedido = 701;
insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, codigo_cliente, sequencial_local_entrega,
                              ordem_carregamento, data_emissao) values (702, 700, 3, 72, 81, 2, '2026-03-01 09:00:00');
insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, unidade_medida_indea, peso_bruto, peso_liquido) values
  (7301, 501, 'Picanha', 'KG', 1.25, 1.2), (7302, 502, 'Alcatra', 'KG', 2, 1.9);
insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, valor_unitario) values
  (7401, 701, 7301, 10, 59.9), (7402, 701, 7302, 4, 42.5), (7403, 702, 7301, 2, 60);
insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, serie, peso_bruto, peso_liquido, valor_total_nota,
                                   quantidade_volumes, chave_acesso, codigo_empresa) values
  (7501, 'A', 1001, '1', 1234.5, 1200, 2500.75, 14, 'K7501', 3),
  (7502, 'A', 1002, '1', 80, 78.5, 120, 2, 'K7502', 3),
  (7503, 'C', 1003, '1', 10, 10, 10, 1, 'K7503', 3);
insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido, codigo_empresa) values
  (7501, 700, 701, 3), (7502, 700, 702, 3), (7503, 700, 701, 3);
insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, sequencial_produto, codigo_produto, descricao, unidade_medida,
                                 quantidade, valor_unitario, peso_bruto, peso_liquido) values
  (7601, 7501, 7301, '501', 'Picanha', 'KG', 10, 59.9, 12.5, 12),
  (7602, 7501, 7302, '502', 'Alcatra', 'KG', 4, 42.5, 8, 7.6),
  (7603, 7501, 7301, '501', 'Picanha', 'KG', 1.5, 59.9, 1.875, 1.8),
  (7604, 7502, 7301, '501', 'Picanha', 'KG', 2, 60, 2.5, 2.4);
insert into kaldo_fis.cte (id_cte, situacao, numero_documento, data_emissao, valor_prestacao_servico_total) values
  (7701, 'A', 88, '2026-03-02 10:20:30', 350.5), (7702, 'C', 89, '2026-03-02 11:00:00', 999);
insert into kaldo_fis.cte_documento (id_cte_documento, id_cte, nfe_chave_acesso) values (7801, 7701, 'K7501'), (7802, 7702, 'K7501');
)SQL"));
}

inline QString valor(DbFixture &db, const QString &sql)
{
    // An SQL null comes back as the word "null", which keeps it apart from an empty string in a
    // comparison.
    const QVariant v = db.scalar(sql);
    return v.isNull() ? QStringLiteral("null") : v.toString();
}

// The trip-monitoring core on company 3 and load list 700 against a fake
// delivery service.
class NucleoEntregas : public NucleoMonitoramento
{
protected:
    // Runs beside the base's routing fake, which stays up because the other APIs still point at
    // it.
    std::unique_ptr<FakeEntregas> entregas;

    void preparaEntregas()
    {
        // Must come first: it creates the database that registra dereferences and the rows it
        // updates.
        prepara();
        entregas = std::make_unique<FakeEntregas>();
        registra(*db, entregas->url());
    }
    void encerraEntregas()
    {
        // The core goes before the fake so that it never outlives the service its API points at.
        // encerra() resets m again, which does nothing on an empty pointer.
        m.reset();
        entregas.reset();
        encerra();
    }
    // Call after preparaEntregas(), since the core is shown at once on the rows and URL stored
    // there.
    void abreEntregas() { abre(kEmpresa, kRomaneio); }
};

} // namespace EntregasFixtura
