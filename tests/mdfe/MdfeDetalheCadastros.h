/*
 * Builds the database the manifest editor's tests start from. banco creates the fixture, connects
 * it and calls criar, which first writes the MdfeCadastros registers and then extends them, partly
 * by updating rows just written. The carriers, drivers and vehicles differ from one another in a
 * few settings each, so a test picks a case through a named constant. Series settings are spread
 * over carrier, category, document model and company, and the rows keep those sources apart by
 * giving them different values.
 */
#pragma once
// Registers for the manifest editor's tests, on top of MdfeCadastros:
// carriers with and without CT-e series settings, one of another company,
// an inactive one; drivers in and out of the driver function; tractors
// with and without a driver or RNTRC, a truck, linked trailers; a product.
#include "MdfeCadastros.h"

namespace MdfeDetalheCadastros {

// This constant and the next three are codigo_entidade values, not row ids: carrier 300 is the
// entity with id_entidade 30, and 600 is id 60.
constexpr int CodigoSemCte = 300;       // model 58, no CT-e settings: own series "9"
// Its category 581 points to model row 59, whose formato_serie is null, while category 580 leads
// to the format '000'.
constexpr int CodigoSemFormato = 400;   // model 58 without a format: CT-e series "5" as stored
// The carrier has a series row under company 1 although its CNPJ belongs to company 2.
constexpr int CodigoOutraEmpresa = 500; // its CNPJ is company 2's
// Apart from the inactive entity it is set up to issue manifests, so the flag alone sets it apart.
constexpr int CodigoInativo = 600;
constexpr int CavaloSemMotorista = 504; // tractor, no driver, no RNTRC
// Here 102 is the driver's id_entidade; the same person has codigo_funcionario 12.
constexpr int Truck = 505;              // not a tractor, driver 102
// Its driver, entity 103, has the driver function and no dismissal date; what rules him out is the
// inactive entity.
constexpr int CavaloMotoristaInativo = 506;
constexpr int Desativado = 507;         // out of service

// ListaMDFeCadastros uses the same ids for other rows, such as company 2 and entity 30, so a
// database takes one of the two sets.
inline void criar(DbFixture &db)
{
    // Must come first: the updates below on entity 10 and vehicle 501 would otherwise match no row
    // and pass without an error.
    MdfeCadastros::criar(db);
    // In transportadora_cte the carrier is held by codigo_entidade, not by id. Carrier 100
    // therefore has series '2' under company 1 and '6' under company 2, against '7' in its own
    // register, and a wrong source shows in the result. Of the five drivers, 101 and 102 are
    // eligible; 103 is inactive, 104 dismissed, and 105 has function 3 where the configuration
    // names 7.
    db.exec(QStringLiteral(
        "insert into kaldo_fis.empresa (codigo_empresa, razao_social, cgc, uf) values"
        " (2, 'Kaldo Sul', '98.765.432/0001-98', 'PR');"
        "insert into kaldo_fis.pais (id_pais, descricao, codigo_bacen) values (1058, 'BRASIL', 1058);"
        "update kaldo_ven.entidade set id_pais = 1058 where id_entidade = 10;"
        "insert into kaldo_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, formato_serie) values"
        " (58, '58', 'MDF-e', '000'), (59, '58', 'MDF-e sem formato', null), (57, '57', 'CT-e', null);"
        "insert into kaldo_ven.categoria_pedido (sequencial_categoria_pedido, descricao, manifesto_eletronico,"
        " id_modelo_documento_efd) values (580, 'MDF-e Rodoviário', 1, 58), (581, 'MDF-e Livre', 1, 59),"
        " (570, 'CT-e Normal', 0, 57);"
        "update kaldo_ven.transportadora set sequencial_categoria_pedido = 580, mdfe_serie = '7', tipo_emitente = 1,"
        " tipo_transportador = 'ETC' where id_entidade = 10;"
        "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade, uf,"
        " id_cidade, inscricao_estadual, cep) values"
        " (30, 300, 'Transportes Sem CTe', 1, '11.222.333/0001-81', 'J', 'SP', 1, '111.222', '13010-000'),"
        " (40, 400, 'Transportes Sem Formato', 1, '44.555.666/0001-77', 'J', 'PR', 2, null, null),"
        " (50, 500, 'Kaldo Sul Frota', 1, '98.765.432/0001-98', 'J', 'PR', 2, null, null),"
        " (60, 600, 'Transportes Inativos', 0, '55.666.777/0001-88', 'J', 'SP', 1, null, null),"
        " (101, 1101, 'ANTONIO MOTORISTA', 1, '111.111.111-11', 'F', 'SP', 1, null, null),"
        " (102, 1102, 'BRUNO MOTORISTA', 1, '222.222.222-22', 'F', 'SP', 1, null, null),"
        " (103, 1103, 'CARLOS INATIVO', 0, '333.333.333-33', 'F', 'SP', 1, null, null),"
        " (104, 1104, 'DANIEL DEMITIDO', 1, '444.444.444-44', 'F', 'SP', 1, null, null),"
        " (105, 1105, 'EDUARDO AJUDANTE', 1, '555.555.555-55', 'F', 'SP', 1, null, null);"
        "insert into kaldo_ven.transportadora (id_entidade, mdfe_gerar, tipo_emitente, tipo_transportador,"
        " sequencial_categoria_pedido, mdfe_serie) values"
        " (30, 1, 2, 'TAC', 580, '9'), (40, 1, 1, 'CTC', 581, '8'), (50, 1, 1, 'ETC', 580, '3'),"
        " (60, 1, 1, 'ETC', 580, '4');"
        "insert into kaldo_ven.transportadora_cte (codigo_empresa, sequencial_transportadora, serie_mdfe) values"
        " (1, 100, '2'), (2, 100, '6'), (1, 400, '5'), (1, 500, '1');"
        "insert into kaldo.config_kaldo (codigo_funcao_motorista, mascara_cnpj, mascara_cpf)"
        " values (7, '00.000.000/0000-00;0;_', '000.000.000-00;0;_');"
        "insert into kaldo_rh.funcionario (username, id_entidade, codigo_funcionario, codigo_funcao, data_demissao) values"
        " ('MOT1', 101, 11, 7, null), ('MOT2', 102, 12, 7, null), ('MOT3', 103, 13, 7, null),"
        " ('MOT4', 104, 14, 7, timestamp '2026-01-01 00:00:00'), ('AJU5', 105, 15, 3, null);"
        "update kaldo_fro.equipamento set id_entidade_motorista = 101 where codigo_equipamento = 501;"
        "insert into kaldo_fro.equipamento (codigo_equipamento, descricao, numero_placa, renavam, rntrc, tipo_rodado,"
        " uf, ativo_inativo, codigo_proprietario, id_entidade_motorista) values"
        " (504, 'Cavalo Scania', 'SCA1A11', '00444444444', null, '03', 'SP', 'A', null, null),"
        " (505, 'Caminhão Truck', 'TRK2B22', '00555555556', '00765432', '02', 'SP', 'A', null, 102),"
        " (506, 'Cavalo DAF', 'DAF3C33', '00666666666', '00123456', '03', 'SP', 'A', null, 103),"
        " (507, 'Carreta Parada', 'PAR4D44', '00777777777', '00123456', '05', 'SP', 'I', null, null);"
        "insert into kaldo_fro.equipamento_vinculado (id_equipamento_vinculado, codigo_equipamento,"
        " codigo_equipamento_vinculado) values (1, 501, 502), (2, 501, 503);"
        "insert into kaldo_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, codigo_ncm, descricao)"
        " values (1, '0201', '02013000', 'Carnes de bovino, frescas ou refrigeradas');"
        "insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, id_classificacao_fiscal) values"
        " (1, 1001, 'CARNE BOVINA DESOSSADA', 1);"
        "insert into kaldo_nfe.parametros (codigo_empresa, identificacao_ambiente_mdfe) values (1, 2), (2, 2);"));
}

// The caller owns the fixture and may add more rows to it, such as those of DocumentosCadastros.
inline std::unique_ptr<DbFixture> banco()
{
    auto db = std::make_unique<DbFixture>();
    // The result is dropped on purpose: the call is made so that "Data_Base" adopts the host
    // connection.
    db->dataBase();
    // Resolves to the criar of this namespace, which already runs the base one; calling both would
    // insert the base rows twice.
    criar(*db);
    return db;
}

} // namespace MdfeDetalheCadastros
