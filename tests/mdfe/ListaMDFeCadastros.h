#pragma once
// Registers of the manifest list's tests, over those of the schema tests:
// a second company, an issuer whose entity code is 0, drivers (one
// inactive), the environment of company 1 only, default issuers, a fiscal
// classification and products with their GTIN sources.
#include "MdfeCadastros.h"

namespace ListaMDFeCadastros {

using namespace MdfeCadastros;

constexpr qlonglong EmitenteZero = 11;  // id_entidade; its codigo_entidade is 0
constexpr int Motorista = 7;            // codigo_funcionario of entity 30
constexpr int MotoristaInativo = 8;     // entity 31, inactive
constexpr int Produto = 1001;           // codigo_produto of sequencial 50
constexpr int ProdutoSemGtin = 1002;    // sequencial 51

inline void criar(DbFixture &db)
{
    MdfeCadastros::criar(db);
    db.exec(QStringLiteral(
        "insert into kaldo_fis.empresa (codigo_empresa, razao_social, cgc, uf) values"
        " (2, 'Kaldo Filial', '98.765.432/0001-98', 'PR');"
        "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade, id_cidade, uf) values"
        " (11, 0, 'Transportes Zero', 1, '11.222.333/0001-81', 'J', 1, 'SP'),"
        " (30, 300, 'Carlos Motorista', 1, '111.444.777-35', 'F', 1, 'SP'),"
        " (31, 301, 'Pedro Inativo', 0, '222.555.888-46', 'F', 1, 'SP');"
        "insert into kaldo_ven.transportadora (id_entidade, mdfe_gerar, rntrc) values (11, 1, '00999999');"
        "insert into kaldo.config_kaldo (codigo_funcao_motorista) values (5);"
        "insert into kaldo_rh.funcionario (username, id_entidade, codigo_funcionario, codigo_funcao) values"
        " ('CARLOS', 30, 7, 5), ('PEDRO', 31, 8, 5);"
        "insert into kaldo_nfe.parametros (codigo_empresa, identificacao_ambiente_mdfe) values (1, 2);"
        "insert into kaldo_ven.parametros (codigo_empresa, emitente_id_entidade) values (1, 10), (2, 11);"
        "insert into kaldo_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, codigo_ncm, descricao)"
        " values (1, '01', '10063021', 'Arroz');"
        "insert into kaldo_mat.material (codigo_material, tipo_material, codigo_barra, padrao_codigo_barra) values"
        " (900, 'M', '7891000100103', '13');"
        "insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, id_classificacao_fiscal, codigo_material)"
        " values (50, 1001, 'Arroz em casca', 1, 900), (51, 1002, 'Soja em grão', 1, null);"));
}

// A typing manifest that passes every check before it is stored.
inline qlonglong completo(DbFixture &db, qlonglong id, const QString &extra = {})
{
    manifesto(db, id, QStringLiteral("id_classificacao_fiscal = 1, tipo_carga = 5, sq_produto_predominante = 50,"
                                     " produto_predominante = 'Arroz em casca'"));
    if (!extra.isEmpty())
        db.exec(QStringLiteral("update kaldo_fis.mdfe set %1 where id_mdfe = %2").arg(extra).arg(id));
    return id;
}

inline std::unique_ptr<DbFixture> bancoDaLista()
{
    auto db = std::make_unique<DbFixture>();
    db->dataBase();
    criar(*db);
    return db;
}

} // namespace ListaMDFeCadastros
