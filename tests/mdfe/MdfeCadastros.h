#pragma once
// Registers and manifests for the schema tests: one carrier issuing
// manifests, with its city, state, vehicles and owners, written straight
// into the test database.
#include "support/DbFixture.h"

#include "platform/core/TDatabase.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace MdfeCadastros {

constexpr qlonglong Emitente = 10;        // id_entidade of the carrier
constexpr int CodigoEmitente = 100;       // its codigo_entidade
constexpr int CidadeEmitente = 1;
constexpr int CidadeCep = 2;
constexpr int Cavalo = 501;               // tractor unit, no owner
constexpr int Carreta = 502;              // trailer of another owner
constexpr int CarretaPropria = 503;       // trailer owned by the carrier

inline void criar(DbFixture &db)
{
    db.exec(QStringLiteral(
        "insert into kaldo_mat.estado (uf, nome, codigo_orgao_sefaz) values"
        " ('SP', 'São Paulo', 35), ('PR', 'Paraná', 41);"
        "insert into kaldo_fin.cidade (id_cidade, descricao, codigo_municipio_ibge, uf) values"
        " (1, 'Campinas', 3509502, 'SP'), (2, 'Curitiba', 4106902, 'PR');"
        "insert into kaldo_fin.cep (cep, logradouro, codigo_cidade) values ('80010-000', 'Praça Tiradentes', 2);"
        "insert into kaldo_fis.empresa (codigo_empresa, razao_social, cgc, uf) values"
        " (1, 'Kaldo Transportes', '12.345.678/0001-95', 'SP');"
        "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade, fantasia,"
        " inscricao_estadual, endereco, numero, complemento, bairro, cep, fone, email, id_cidade, uf) values"
        " (10, 100, 'Kaldo Transportes Ltda', '12.345.678/0001-95', 'J', 'Kaldo', '123.456.789.110',"
        "  'Rua das Flores', '45', 'Sala 2', 'Centro', '13010-000', '1932320000', 'mdfe@kaldo.test', 1, 'SP'),"
        " (20, 200, 'João Proprietário', '123.456.789-09', 'F', null, null, null, null, null, null, null, null, null, 2, 'PR');"
        "insert into kaldo_ven.transportadora (id_entidade, mdfe_gerar, rntrc) values (10, 1, '00123456');"
        "insert into kaldo_fro.proprietario (codigo_proprietario, descricao, id_entidade, tipo_pessoa, cpf_cnpj, rntrc,"
        " inscricao_estadual, uf) values"
        " (1, 'João Proprietário', 20, 'F', '123.456.789-09', '00654321', 'ISENTO', 'PR'),"
        " (2, 'Kaldo Transportes Ltda', 10, 'J', '12.345.678/0001-95', '00123456', '123.456.789.110', 'SP');"
        "insert into kaldo_fro.equipamento (codigo_equipamento, descricao, numero_placa, renavam, rntrc, tipo_rodado,"
        " tipo_carroceria, tara, capacidade_kg, capacidade_m3, uf, codigo_proprietario) values"
        " (501, 'Cavalo Mecânico Volvo FH', 'ABC1D23', '00123456789', '00123456', '03', '00', 8500, 0, 0, 'SP', null),"
        " (502, 'Carreta Graneleira', 'XYZ9K88', '00987654321', '00654321', '05', '02', 7200, 32000, 90.5, 'PR', 1),"
        " (503, 'Carreta Baú', 'KLD2E34', '00555555555', '00123456', '05', '02', 6900, 30000, 85, 'SP', 2);"));
}

// An open manifest in typing of the carrier, numbered, with the tractor
// unit and the two trailers; returns its id.
inline qlonglong manifesto(DbFixture &db, qlonglong id, const QString &extra = {})
{
    db.exec(QStringLiteral(
        "insert into kaldo_fis.mdfe (id_mdfe, codigo_empresa, origem, situacao_mdfe, situacao_fechamento,"
        " emitente_id_entidade, modelo_codigo_documento, serie, numero_mdfe, data_emissao, forma_emissao,"
        " veiculo1_codigo, veiculo2_codigo, veiculo3_codigo, cep_inicial, cep_final)"
        " values (%1, 1, 'M', 'D', 'A', 10, '58', '1', %1, timestamp '2026-11-05 10:30:00', 1, 501, 502, 503,"
        " '13010-000', '80010-000')").arg(id));
    if (!extra.isEmpty())
        db.exec(QStringLiteral("update kaldo_fis.mdfe set %1 where id_mdfe = %2").arg(extra).arg(id));
    return id;
}

// A fresh database whose "Data_Base" adopts the host connection, with the
// registers above.
inline std::unique_ptr<DbFixture> banco()
{
    auto db = std::make_unique<DbFixture>();
    db->dataBase();
    criar(*db);
    return db;
}

inline QVariant coluna(DbFixture &db, qlonglong id, const QString &nome)
{
    return db.scalar(QStringLiteral("select %1 from kaldo_fis.mdfe where id_mdfe = %2").arg(nome).arg(id));
}

} // namespace MdfeCadastros
