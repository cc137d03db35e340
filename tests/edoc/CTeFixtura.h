/*
 * Fills the test database with plain SQL in layers. bancoCTe() takes the database of the manifest
 * tests and lets cadastros() add the parties, places and settings; cte() then inserts one header
 * row that refers to them, and detalhes() hangs the child rows on it. Each CT-e is identified by
 * the id the caller picks, from which its number, access key, creation time and child row ids are
 * derived, so distinct ids give distinct documents. Nothing is kept in memory: later steps find
 * the earlier ones only through the database.
 */
#pragma once
// CT-e for the console's CT-e tests: the carrier of the manifest schema
// tests as the emitter, the five parties of the service with their cities
// and billing e-mails, the company's technical responsible and manager, and
// one CT-e with every detail block of its TX2 (an NF-e and a paper note,
// another document, two components, two cargo lines, an insurance, two
// previous documents, a toll voucher, six vehicles and two drivers).
#include "mdfe/MdfeCadastros.h"

#include <QString>

namespace CTeFixtura {

using namespace MdfeCadastros;

// These five repeat the id_entidade values written as literals in the SQL of cadastros() and
// cte(). Changing a constant does not move the rows, so both places have to change together.
constexpr qlonglong Remetente = 31;
constexpr qlonglong Expedidor = 32;
constexpr qlonglong Recebedor = 33;
constexpr qlonglong Destinatario = 34;
constexpr qlonglong Tomador = 35;

// The 44-digit key of CT-e id (number id, series 1, model 57).
inline QString chave(qlonglong id)
{
    // The first 25 digits are fixed: state 35, 2611 for November 2026, the CNPJ, model 57 and
    // series 001. Then come the number in nine digits, the emission form 1, the code in eight
    // digits and a closing 7 that is constant, not a computed check digit. Id 7 ends in 000000007
    // 1 00000007 7, which makes 25 + 9 + 1 + 8 + 1 = 44. An id of more than eight digits would
    // make the key longer.
    return QStringLiteral("3526111234567800019557001") + QStringLiteral("%1").arg(id, 9, 10, QLatin1Char('0'))
           + QLatin1Char('1') + QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0')) + QLatin1Char('7');
}

// The parties, the places and the company's settings.
inline void cadastros(DbFixture &db)
{
    // Parents go in before the rows that name them: state, city, country, parties, e-mails. The
    // parties differ on purpose for the test: 33 is a person with no phone, e-mail or state
    // registration, 32 is 'ISENTO', and 35 has two 'FA' addresses beside one 'PE', while the 'FA'
    // of 33 is a single blank. The insert with "on conflict do nothing" ensures that the settings
    // row of company 1 exists, so the update after it always has a row to change. The time zone
    // holds for this session only.
    db.exec(QStringLiteral(
        "update kaldo_mat.estado set fuso_horario = '-03:00';"
        "insert into kaldo_mat.estado (uf, nome, codigo_orgao_sefaz, fuso_horario) values"
        " ('SC', 'Santa Catarina', 42, '-03:00');"
        "insert into kaldo_fin.cidade (id_cidade, descricao, codigo_municipio_ibge, uf) values"
        " (3, 'Joinville', 4209102, 'SC');"
        "insert into kaldo_fis.pais (id_pais, descricao, codigo_bacen) values (1058, 'BRASIL', 1058);"
        "update kaldo_ven.entidade set id_pais = 1058;"
        "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade, fantasia,"
        " inscricao_estadual, endereco, numero, complemento, bairro, cep, fone, email, id_cidade, uf, id_pais,"
        " naocontribuinte_icms, inscricao_suframa, rg_inscricao) values"
        " (31, 310, 'Remetente Alimentos Ltda', '11.222.333/0001-81', 'J', 'Remetente', '111.222.333.444',"
        "  'Rua do Porto', '100', 'Galpão 1', 'Cambuí', '13025-000', '(19) 3030-1000', 'fiscal@remetente.test', 1, 'SP',"
        "  1058, 0, null, '111222333'),"
        " (32, 320, 'Expedidora Sul Ltda', '22.333.444/0001-90', 'J', 'Expedidora', 'ISENTO',"
        "  'Avenida Sete', '7', null, 'Rebouças', '80230-000', '(41) 3232-7000', null, 2, 'PR', 1058, 0, null, null),"
        " (33, 330, 'Marta Recebedora', '123.456.789-09', 'F', null, null,"
        "  'Rua das Palmeiras', '12', 'Casa', 'Centro', '89201-100', null, null, 3, 'SC', 1058, 1, null, null),"
        " (34, 340, 'Destino Atacado S.A.', '33.444.555/0001-09', 'J', 'Destino', '254.555.666',"
        "  'Rua Blumenau', '300', null, 'América', '89204-250', '(47) 3434-3000', 'compras@destino.test', 3, 'SC',"
        "  1058, 0, '123456789', null),"
        " (35, 350, 'Tomadora Serviços Ltda', '44.555.666/0001-71', 'J', 'Tomadora', '333.444.555.666',"
        "  'Rua XV', '15', 'Sala 3', 'Centro', '80020-310', '(41) 3535-1500', 'contato@tomadora.test', 2, 'PR',"
        "  1058, 0, null, null);"
        "insert into kaldo_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
        " (1, 35, 'FA', 'faturamento@tomadora.test'), (2, 35, 'FA', 'contas@tomadora.test'),"
        " (3, 35, 'PE', 'pessoal@tomadora.test'), (4, 31, 'FA', 'faturas@remetente.test'), (5, 33, 'FA', ' ');"
        "insert into kaldo_mat.material (codigo_material, tipo_material, descricao) values"
        " (901, 'S', 'Frete Peso Tarifado'), (902, 'S', 'Pedágio'), (903, 'S', 'Taxa de Descarga');"
        "insert into kaldo_nfe.parametros (codigo_empresa) values (1) on conflict do nothing;"
        "update kaldo_nfe.parametros set cnpj_resp_tecnico = '99888777000166', nome_resp_tecnico = 'Suporte Kaldo',"
        " email_resp_tecnico = 'suporte@kaldo.test', fone_resp_tecnico = '4733330000', id_csrt_resp_tecnico = '01',"
        " envia_hash_resp_tecnico = 1, versao_cte_modal = '3.00', edoc_host = '127.0.0.1', edoc_porta = '1',"
        " edoc_grupo = 'G1', edoc_usuario = 'admin', edoc_senha = 'segredo', edoc_delimitador = '|',"
        " edoc_motivos_contingencia = 'Sem sinal;Falha SEFAZ' where codigo_empresa = 1;"
        "insert into kaldo_fis.categoria_cte (id_categoria_cte, descricao, documento_manual, documento_emitido_fora_sistema)"
        " values (1, 'CT-e Normal', 0, 0), (2, 'CT Manual', 1, 0), (3, 'Emitido fora do sistema', 0, 1);"
        "set time zone 'America/Sao_Paulo'"));
}

// A closed CT-e in typing, of the carrier, with its parties and values and
// no detail rows; extra is a SET list applied after the insert.
inline qlonglong cte(DbFixture &db, qlonglong id, const QString &versaoModal, const QString &extra = {})
{
    // Number, key and cct all come from the id: 7 gives number 7, chave(7) and cct 00000007, the
    // same eight digits the key carries. The creation time is 09:00 plus id minutes, so id 7 is
    // created at 09:07 and a sort by creation follows the ids. The tax agrees with its base: 12%
    // of 1850.5 is 222.06. The general remarks hold a line break, inner spaces and a trailing
    // space to exercise text clean-up. The parties' documents are stored here without punctuation,
    // unlike in their register.
    db.exec(QStringLiteral(
                "insert into kaldo_fis.cte (id_cte, codigo_empresa, fechado, situacao, especie, modelo_documento_fiscal,"
                " serie, numero_documento, chave_acesso, versao_modal, tipo_cte, tipo_servico, modal, cct, cfop,"
                " cfop_descricao, forma_pagamento, data_emissao, data_criacao, tipo_impressao, forma_emissao, tipo_ambiente,"
                " processo_emissao_cte, processo_emissao_cte_versao, id_cidade_ini_prestacao, id_cidade_fim_prestacao,"
                " retira, tomador_papel, emitente_id_entidade, emitente_razao_social, remetente_id_entidade,"
                " remetente_cnpj, remetente_razao_social, expedidor_id_entidade, expedidor_cnpj,"
                " expedidor_razao_social, recebedor_id_entidade, recebedor_cpf, recebedor_razao_social,"
                " destinatario_id_entidade, destinatario_cnpj, destinatario_razao_social, tomador_id_entidade,"
                " tomador_cnpj, tomador_razao_social, valor_prestacao_servico_total, valor_prestacao_serv_receber,"
                " valor_total_carga, produto_predominante, icms_simples_nacional, icms_cst, icms_base_calculo,"
                " icms_aliquota, icms_valor, observacoes_gerais, observacoes_fisco, mrodo_rntrc,"
                " mrodo_data_previsao_entrega, mrodo_lotacao, registro_ciot, id_categoria_cte, usuario_criacao,"
                " emissor_doc_anterior_papel)"
                " values (%1, 1, 1, 'D', 'CTe', '57', '1', %1, '%2', '%3', 0, 0, '01', '%4', '5353',"
                " 'Prestação de serviço de transporte', 1, timestamp '2026-11-05 10:30:00',"
                " timestamp '2026-11-05 09:00:00' + interval '1 minute' * %1, 1, 1, 1, 0, 'Kaldo 4.2', 1, 3,"
                " 0, 4, 10, 'Kaldo Transportes Ltda', 31, '11222333000181', 'Remetente Alimentos Ltda', 32,"
                " '22333444000190', 'Expedidora Sul Ltda', 33, '12345678909', 'Marta Recebedora', 34,"
                " '33444555000109', 'Destino Atacado S.A.', 35, '44555666000171', 'Tomadora Serviços Ltda',"
                " 1850.5, 1850.5, 42000, 'Carne bovina resfriada', 0, '00', 1850.5, 12, 222.06,"
                " 'Entregar\r\n  pela manhã ', 'Fisco', '00123456', timestamp '2026-11-08 00:00:00', 0,"
                " 123456789012, 1, 'OPERADOR', 0)")
                .arg(id)
                .arg(chave(id), versaoModal)
                .arg(id, 8, 10, QLatin1Char('0')));
    // Skipped when empty, since "set" with no list is a syntax error. Running after the insert,
    // extra can override any default above, even with null. It must not hold a percent sign
    // followed by a digit, which the next arg() could take for its marker.
    if (!extra.isEmpty())
        db.exec(QStringLiteral("update kaldo_fis.cte set %1 where id_cte = %2").arg(extra).arg(id));
    return id;
}

// The detail rows of a CT-e; ids are offset by the CT-e's id.
inline void detalhes(DbFixture &db, qlonglong id)
{
    // Gives each CT-e its own block of a hundred row ids: CT-e 7 has vehicles 701 to 706 and CT-e
    // 8 starts at 801. Calling detalhes() twice for one CT-e would repeat the ids.
    const qlonglong b = id * 100;
    // The amounts tie in with the header of cte(): components 1700.5 + 150 = 1850.5, the service
    // total, and the insured 42000 is the cargo total. Each of the three documents fills other
    // columns: the NF-e only key and pin, the paper note its values and a different pickup place,
    // the last one a text number and an expected date. The vehicles mix owners 'P' and 'T', zero
    // and null capacities, missing body or wheel types and a lower-case 'sc'. Driver 2 is inserted
    // before driver 1, so insertion order and id order differ.
    db.exec(QStringLiteral(
                "insert into kaldo_fis.cte_documento (id_cte_documento, id_cte, modelo, nfe_chave_acesso, nfe_pin, serie,"
                " numero_documento, data_emissao, valor_base_calculo, valor_icms, valor_base_calculo_st, valor_st,"
                " valor_produtos, valor_nota, cfop, data_previsao, retirada_diferente, retirada_cnpj, retirada_nome,"
                " retirada_endereco, retirada_numero, retirada_bairro, retirada_id_cidade) values"
                " (%2 + 1, %1, '55', '35261111222333000181550010000012341000012348', '12345', null, null, null, null, null,"
                "  null, null, null, null, null, null, 0, null, null, null, null, null, null),"
                " (%2 + 2, %1, '4', null, null, '2', '4455', timestamp '2026-11-01 00:00:00', 1000, 120, 0, 0, 1000, 1000,"
                "  '5102', null, 1, '11.222.333/0002-62', 'Remetente Filial', 'Rua B', '20', 'Vila Nova', 2),"
                " (%2 + 3, %1, '99', null, null, null, 'DECL-77', timestamp '2026-11-02 00:00:00', null, null, null,"
                "  null, null, 350.75, null, timestamp '2026-11-09 00:00:00', 0, null, null, null, null, null, null);"
                "insert into kaldo_fis.cte_servico_componente (id_cte_servico_componente, id_cte, codigo_material,"
                " valor_componente) values (%2 + 1, %1, 901, 1700.5), (%2 + 2, %1, 902, 150);"
                "insert into kaldo_fis.cte_carga (id_cte_carga, id_cte, unidade_medida, tipo_medida, quantidade) values"
                " (%2 + 1, %1, '01', 'KG', 12500.25), (%2 + 2, %1, '99', 'CAIXAS', 40);"
                "insert into kaldo_fis.cte_seguro (id_cte_seguro, id_cte, responsavel_seguro, nome_seguradora,"
                " numero_apolice, numero_averbacao, valor_carga, situacao_averbacao) values"
                " (%2 + 1, %1, 4, 'Seguradora Alfa', 'AP-77', 'AV-0001', 42000, 'A');"
                "insert into kaldo_fis.cte_docanterior (id_cte_docanterior, id_cte, chave_acesso) values"
                " (%2 + 1, %1, '35261011222333000181570010000000101000000103'),"
                " (%2 + 2, %1, '35261011222333000181570010000000111000000114');"
                "insert into kaldo_fis.cte_vale_pedagio (id_cte_vale_pedagio, id_cte, cnpj_fornecedor, cnpj_pagamento,"
                " numero_comprovante, valor_vale_pedagio) values"
                " (%2 + 1, %1, '66.555.444/0001-33', '12.345.678/0001-95', 'VP-778', 123.4);"
                "insert into kaldo_fis.cte_veiculo (id_cte_veiculo, id_cte, codigo_interno, renavam, placa, tara,"
                " capacidade_kg, capacidade_m3, tipo_propriedade_veiculo, tipo_rodado, tipo_carroceria, uf,"
                " proprietario_tipo, proprietario_cpf_cnpj, proprietario_rntrc, proprietario_nome, proprietario_ie,"
                " proprietario_uf) values"
                " (%2 + 1, %1, '501', '123456789', 'ABC1D23', 8500, 0, 0, 'P', '03', '00', 'SP', null, null, null,"
                "  null, null, null),"
                " (%2 + 2, %1, '502', '98765', 'XYZ9K88', 7200, 32000, 90, 'T', '00', '02', 'PR', 'F', '123.456.789-09',"
                "  '654321', 'João Proprietário', 'isento', 'PR'),"
                " (%2 + 3, %1, '503', '00555555555', 'KLD2E34', 6900, 30000, null, 'T', '05', null, 'sc', 'J',"
                "  '12.345.678/0001-95', '00123456', 'Kaldo Transportes Ltda', '123.456.789.110', 'SP'),"
                " (%2 + 4, %1, '504', '777', 'MNO4P56', 5000, 20000, 60, 'P', null, '01', 'SP', null, null, null, null,"
                "  null, null),"
                " (%2 + 5, %1, '505', '888', 'QRS7T89', 5000, 20000, 60, 'P', '00', '01', 'SP', null, null, null, null,"
                "  null, null),"
                " (%2 + 6, %1, '506', '999', 'UVW1X23', 5000, 20000, 60, 'P', '03', '01', 'SP', null, null, null, null,"
                "  null, null);"
                "insert into kaldo_fis.cte_motorista (id_cte_motorista, id_cte, nome, cpf) values"
                " (%2 + 2, %1, 'Maria Souza', '222.333.444-05'), (%2 + 1, %1, 'José da Silva', '11122233396');")
                .arg(id)
                .arg(b));
}

// A CT-e with every detail block, in the layout of versaoModal.
inline qlonglong cteCompleto(DbFixture &db, qlonglong id, const QString &versaoModal, const QString &extra = {})
{
    // extra touches the header alone and is applied before the details exist; a total changed
    // through it no longer matches the components and the insurance that detalhes() writes.
    cte(db, id, versaoModal, extra);
    detalhes(db, id);
    return id;
}

inline QVariant colunaCTe(DbFixture &db, qlonglong id, const QString &nome)
{
    // nome is placed in the select list as it stands, so an SQL expression over the columns of the
    // CT-e works as well as a plain name.
    return db.scalar(QStringLiteral("select %1 from kaldo_fis.cte where id_cte = %2").arg(nome).arg(id));
}

// The registers, the parties and the settings the CT-e tests read.
inline std::unique_ptr<DbFixture> bancoCTe()
{
    // Has to come first: cadastros() only adds city 3, while cte() also refers to city 1 and to
    // the emitter 10, which this base must supply.
    auto db = MdfeCadastros::banco();
    cadastros(*db);
    return db;
}

} // namespace CTeFixtura
