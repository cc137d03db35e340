/*
 * Extends load list 600 into a full trip and puts it before a fake trip-risk service. registra
 * writes the resources, people, vehicle, clients, invoices and CT-e, three small readers return
 * the codes stored for vehicle, person and trip, and NucleoTrafegus ties both to the monitoring
 * core. Control runs from preparaTrafegus, which needs the running fake's address before it can
 * register anything, through abreRisco or envia, to encerraTrafegus. The rows build on data that
 * must be there before registra is called.
 */
#pragma once
// The trip-risk tests' load list: company 2 (layout 'T', API 42) with its
// resources at the fake trip-risk service, and load list 600 with its
// vehicle (equipment 301, wheel code 03), driver (81, entity 201), first
// delivery assistant (82, entity 202; a second one, 83, is there too),
// carrier (entity 204, code 7204) and four orders: 601 and 602 of client
// 910 loaded first (CT-e 7001 and 7002, two invoices each), 603 for client
// 920 at its delivery place (its only CT-e is cancelled) and 604 abroad.
#include "NucleoMonitoramento.h"

#include "support/FakeTrafegus.h"
#include "support/ScopedSetting.h"

namespace TrafegusFixtura {

// The same bytes go to the setting and to the fake in preparaTrafegus, so the code the core is
// configured with and the one the fake is built with agree.
inline const QByteArray kCodigoAplicacao = "321";
// Must equal the id_integracao_recurso of BuscarVeiculo in registra.
inline constexpr int kRecursoBuscaVeiculo = 4201;

// Needs API 42, load list 600 and order 601 to exist already. They are reached by updates, and an
// update that matches no row changes nothing and raises no error.
inline void registra(DbFixture &db, const QUrl &url)
{
    using RegistroFixtura::executa;
    // The address is known only once the fake runs, so it is written here and not with the fixed
    // rows.
    executa(db, QStringLiteral("update kaldo_mat.integracao_api set url = ? where id_integracao_api = 42"), {url.toString()});
    // Fourteen question marks take fourteen paths by position, so a new row needs its path at the
    // same place in the list. The Enviar resources use the path of their Buscar partner without
    // its last character. AtualizarViagem and cancelarViagem share one path, and the Atualizar
    // rows for vehicle, driver and assistant reuse the Buscar paths; the carrier has no Atualizar
    // row.
    executa(db, QStringLiteral(
        "insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso, id_integracao_recurso,"
        " stored_procedure) values"
        " (42, 'BuscarVeiculo', 4201, ?), (42, 'BuscarMotorista', 4202, ?), (42, 'BuscarAjudante', 4203, ?),"
        " (42, 'BuscarTransportador', 4204, ?), (42, 'EnviarVeiculo', 4205, ?), (42, 'EnviarMotorista', 4206, ?),"
        " (42, 'EnviarAjudante', 4207, ?), (42, 'EnviarTransportador', 4208, ?), (42, 'InserirViagem', 4209, ?),"
        " (42, 'AtualizarViagem', 4210, ?), (42, 'cancelarViagem', 4211, ?), (42, 'AtualizarVeiculo', 4212, ?),"
        " (42, 'AtualizarMotorista', 4213, ?), (42, 'AtualizarAjudante', 4214, ?)"),
            {FakeTrafegus::kVeiculo, FakeTrafegus::kMotorista, FakeTrafegus::kAjudante, FakeTrafegus::kTransportador,
             FakeTrafegus::kVeiculo.chopped(1), FakeTrafegus::kMotorista.chopped(1), FakeTrafegus::kAjudante.chopped(1),
             FakeTrafegus::kTransportador.chopped(1), FakeTrafegus::kViagem, FakeTrafegus::kStatusViagem,
             FakeTrafegus::kStatusViagem, FakeTrafegus::kVeiculo, FakeTrafegus::kMotorista, FakeTrafegus::kAjudante});
    // CT-e reach their orders in two ways: 501 names trip order 11 itself, while trip order 12
    // names CT-e 502; 503 has both links. The load list holds the carrier's entity code 7204,
    // which leads to entity 204. Order 603 belongs to client 800 but ships to client 920 at place
    // 1, whose coordinates differ from the client's own. Padded addresses, dotted postal codes and
    // the plate RSK 0A11 against RSK0A11 show whether values are normalised. Orders 601 and 602
    // total 1468.5 and 150.25, so client 910 comes to 1618.75.
    db.exec(QStringLiteral(
        "insert into kaldo_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, endereco, numero, bairro, cep,"
        " cidade, uf) values (2, 'Frigorífico Risco S.A.', 'FRIGO RISCO', '11222333000181', 'RUA DAS INDÚSTRIAS', '500',"
        " 'DISTRITO INDUSTRIAL', '78098-000', 'Cuiabá', 'MT');"
        "insert into kaldo_fin.cidade (id_cidade, descricao, codigo_municipio_ibge, uf) values"
        " (10, 'Cuiabá', 5103403, 'MT'), (11, 'Várzea Grande', 5108402, 'MT'), (12, 'Assunção', 9999999, 'EX');"
        "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj) values"
        " (201, 7201, 'JOÃO MOTORISTA', '12345678909'), (202, 7202, 'PEDRO AJUDANTE', '98765432100'),"
        " (203, 7203, 'ANA AJUDANTE', '11144477735'), (204, 7204, 'TRANSPORTES RISCO LTDA', '44555666000199');"
        "insert into kaldo_rh.funcionario (username, id_entidade, codigo_funcionario, nome) values"
        " ('MOTORISTA1', 201, 81, 'JOÃO MOTORISTA'), ('AJUDANTE1', 202, 82, 'PEDRO AJUDANTE'),"
        " ('AJUDANTE2', 203, 83, 'ANA AJUDANTE');"
        "insert into kaldo_fro.equipamento (codigo_equipamento, descricao, numero_placa, tipo_rodado) values"
        " (301, 'CAVALO RISCO', 'RSK0A11', '03');"
        "insert into kaldo_ven.transportadora (id_entidade, cgc, razao_social) values"
        " (204, '44555666000199', 'TRANSPORTES RISCO LTDA');"
        "update kaldo_ven.romaneio set placa_veiculo = 'RSK 0A11', codigo_motorista = 81, codigo_veiculo = 301,"
        " codigo_entregador = 82, codigo_entregador2 = 83, sequencial_transportadora = 7204,"
        " polyline_roteirizador = 'n~{aB`_ubI@@' where sequencial_romaneio = 600;"
        // The company's own client record gives the origin's coordinates.
        "insert into kaldo_fin.cliente (codigo_cliente, razao_social, cgc, nome_fantazia, endereco, numero, bairro, cep,"
        " id_cidade, uf, latitude, longitude) values"
        " (900, 'Frigorífico Risco S.A.', '11222333000181', 'FRIGO RISCO', null, null, null, null, 10, 'MT',"
        "  '-15.6014109', '-56.0978917'),"
        " (800, 'COMPRADOR CENTRAL', '55000111000100', 'COMPRADOR', 'RUA DO COMPRADOR', '1', 'CENTRO', '78000000', 10,"
        "  'MT', null, null),"
        " (910, 'Mercado São João Ltda', '66000222000100', 'MERCADO SÃO JOÃO DAS NAÇÕES LTDA', ' AVENIDA DA INTEGRAÇÃO ',"
        "  ' 1200 ', 'CENTRO NORTE', '78.005-000', 10, 'MT', '-15.5989123456', '-56.0949876543'),"
        " (920, 'Açougue do Portão Ltda', '77000333000100', 'AÇOUGUE DO PORTÃO', 'RUA DO CLIENTE', '9', 'PORTO', '78000111',"
        "  10, 'MT', '-15.1', '-56.1'),"
        " (930, 'Importadora Assunção', null, 'IMPORTADORA', 'AVENIDA ESPAÑA', '45', 'CENTRO', '1209', 12, 'EX', null, null);"
        "insert into kaldo_fin.local_entrega (sequencial_local_entrega, codigo_cliente, endereco, numero, bairro, cep,"
        " id_cidade, uf, latitude, longitude) values"
        " (1, 920, 'RUA CORONEL ESCOLÁSTICO DA SILVA PORTÃO GRANDE DO NORTE', ' 77 ', 'JARDIM DAS PALMEIRAS IMPERIAIS DO SUL',"
        "  '78.110-300', 11, 'MT', '-15.6461234567', '-56.1323456789');"
        "update kaldo_ven.pedido set codigo_cliente = 910, ordem_carregamento = 1 where sequencial_pedido = 601;"
        "insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, codigo_cliente,"
        " codigo_cliente_remessa, sequencial_local_entrega, ordem_carregamento) values"
        " (602, 600, 2, 910, null, null, 1), (603, 600, 2, 800, 920, 1, 2), (604, 600, 2, 930, null, null, 3);"
        "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, numero_documento, serie, situacao, valor_total) values"
        " (1001, 1001, '1', 'A', 1234.5), (1002, 1002, '1', 'A', 234), (1003, 1003, '1', 'A', 100.25),"
        " (1004, 1004, '1', 'A', 50), (1005, 1005, '1', 'A', 300), (1006, 1006, '1', 'A', 10);"
        "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido, codigo_empresa, uf,"
        " uf_dest, valor_total) values"
        " (1001, 600, 601, 2, 'MT', 'MT', 1234.5), (1002, 600, 601, 2, 'MT', 'MT', 234),"
        " (1003, 600, 602, 2, 'MT', 'MT', 100.25), (1004, 600, 602, 2, 'MT', 'MT', 50),"
        " (1005, 600, 603, 2, 'MT', 'MT', 300), (1006, 600, 604, 2, 'MT', 'EX', 10.005);"
        "insert into kaldo_fis.cte_viagem (id_cte_viagem) values (1);"
        "insert into kaldo_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, id_cte, sequencial_pedido) values"
        " (11, 1, null, 601), (12, 1, 502, 602), (13, 1, 503, 603);"
        "insert into kaldo_fis.cte (id_cte, numero_documento, situacao, valor_prestacao_servico_total,"
        " id_cte_viagem_pedido) values"
        " (501, 7001, 'A', 1234.5, 11), (502, 7002, 'A', 99.9, null), (503, 7003, 'C', 10, 13);"));
}

// The code the service gave an entity, as stored.
inline QString codigoVeiculo(DbFixture &db)
{
    // Coalesce turns an unset code into the text null, so a test can tell it from a code stored as
    // an empty string.
    return db.scalar(QStringLiteral("select coalesce(id_integracao_trafegus, 'null') from kaldo_fro.equipamento"
                                    " where codigo_equipamento = 301")).toString();
}

// Takes the entity id, 201 for the driver and 202 or 203 for the assistants, not the employee code
// 81 to 83. Driver and assistants share the table funcionario and with it the one column
// id_motorista_trafegus.
inline QString codigoPessoa(DbFixture &db, int idEntidade)
{
    return db.scalar(QStringLiteral("select coalesce(id_motorista_trafegus, 'null') from kaldo_rh.funcionario"
                                    " where id_entidade = %1").arg(idEntidade)).toString();
}

// The text null again means that no trip code is stored on the load list.
inline QString viagem(DbFixture &db)
{
    return db.scalar(QStringLiteral("select coalesce(id_viagem_trafegus, 'null') from kaldo_ven.romaneio"
                                    " where sequencial_romaneio = 600")).toString();
}

} // namespace TrafegusFixtura

// The core on load list 600 at the fake trip-risk service, its
// application code set.
class NucleoTrafegus : protected NucleoMonitoramento
{
protected:
    // Both are held by pointer so that preparaTrafegus and encerraTrafegus decide when they start
    // and end, not the life of the test object.
    std::unique_ptr<ScopedSetting> codigoAplicacao;
    std::unique_ptr<FakeTrafegus> risco;

    // prepara goes first because registra changes rows that must already exist, and the fake comes
    // before registra because its address is stored there.
    void preparaTrafegus()
    {
        prepara();
        codigoAplicacao = std::make_unique<ScopedSetting>(QStringLiteral("MonitoramentoViagemCodigoAplicacao"),
                                                          TrafegusFixtura::kCodigoAplicacao);
        risco = std::make_unique<FakeTrafegus>(QStringLiteral("risco"), MonitoramentoFixtura::kSenhaRisco,
                                               TrafegusFixtura::kCodigoAplicacao);
        TrafegusFixtura::registra(*db, risco->url());
    }
    // Takes things down in the reverse order: the core ends while service and setting still exist,
    // then the fake goes, then the setting.
    void encerraTrafegus()
    {
        encerra();
        risco.reset();
        codigoAplicacao.reset();
    }
    // The core shown on load list 600 and authenticated, as an operation
    // leaves it before its steps.
    void abreRisco()
    {
        // Company 2 and load list 600 are the ones registra fills. Authentication follows the
        // opening, after which a test can call single steps itself.
        abre(2, 600);
        m->Autenticacao(MonitoramentoFixtura::kApiRisco, QStringLiteral("Authenticate"));
    }
    // Goes through ExecutaBotao with the operation Envia, whereas abreRisco stops once the core is
    // authenticated.
    void envia()
    {
        m->ExecutaBotao(TMonitoramentoViagens::TOperacao::Envia, QStringLiteral("Envia"), TRegraMensagem::A,
                        CorLog::Vermelho);
    }
};
