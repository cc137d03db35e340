/*
 * Builds the text block that describes one manifest to the manager and keeps a copy of it on the
 * manifest's row. gerarMDFe drives the work: it reads the technical note switches and the stored
 * access key, writes the header group, then calls one method per kind of group, each appending to
 * the same list in mdfe.MDFe. Groups come from queries keyed by the manifest's id, whose last
 * column is the row's key; nested groups are matched to their parent by that key. The switches
 * must be read before any group is written, since the group queries take them as parameters. The
 * queries stay with the generator, so it handles one manifest at a time.
 */
#include "edoc/core/MDFeTX2.h"
#include "edoc/core/ConsultasTX2.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "platform/core/TDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>

using namespace ConsultasTX2;

namespace {

// Numbers reach the lines as the queries write them: masks with "." as the
// decimal separator, or the value without trailing zeros where the layout
// takes whole units (tare, capacities). The issuer's, the payer's and the
// paper notes' CNPJ and CPF are kept with their masks as typed; the layout
// takes their digits.
const char *const kSqlNotasTecnicas = R"(/*PRG# 9038*/
select m.chave_acesso,
       case when n.v1 > timestamp '2021-01-01 00:00:00' and n.v1 <= kaldo.sysdate() then 1 else 0 end nt_2021_001,
       case when n.v2 > timestamp '2021-01-01 00:00:00' and n.v2 <= kaldo.sysdate() then 1 else 0 end nt_2021_002,
       case when n.v3 > timestamp '2021-01-01 00:00:00' and n.v3 <= kaldo.sysdate() then 1 else 0 end nt_2022_001
  from kaldo_fis.mdfe m
 cross join lateral (
   select kaldo_pdv.datavigencianotatecnica('2021.001', m.codigo_empresa, coalesce(m.modelo_codigo_documento, '58'), '1.01', :ambiente) v1,
          kaldo_pdv.datavigencianotatecnica('2021.002', m.codigo_empresa, coalesce(m.modelo_codigo_documento, '58'), '1.02', :ambiente) v2,
          kaldo_pdv.datavigencianotatecnica('2022.001', m.codigo_empresa, coalesce(m.modelo_codigo_documento, '58'), '1.00', :ambiente) v3
 ) n
 where m.id_mdfe = :id_mdfe)";

// Gives the date itself for a technical note and version chosen by the caller, where the switches'
// query compares three fixed notes with the clock. A manifest without a document model counts as
// model 58 in both; keep the two fallbacks equal, or the date and the switches could disagree.
const char *const kSqlDataVigencia = R"(/*PRG# 9038*/
select kaldo_pdv.datavigencianotatecnica(:codtecnico, m.codigo_empresa, coalesce(m.modelo_codigo_documento, '58'),
                                         :versao, :ambiente) data_vigencia
  from kaldo_fis.mdfe m
 where m.id_mdfe = :id_mdfe)";

// The header row of the manifest. Totals of documents equal to zero become null through nullif, so
// a manifest with 3 NF-e and no CT-e has "3" in qnfe_71 and null in qcte_69. The issue time
// carries the offset of the database session's time zone: 14:30 on 5 March 2024 in a session three
// hours behind UTC reads 2024-03-05T14:30:00-03:00. The gross weight is raised by 0.0001, so 1500
// is written 1500.0001 and a zero weight is written 0.0001. The technical contact's hash and its
// id go together, under the same parameter.
const char *const kSqlTagsMDFe = R"(/*PRG# 9038*/
select '3.00' versao_2,
       'MDFe' || v.chave_acesso id_3,
       lpad(v.emitente_uf_codigo_ibge::text, 2, '0') cuf_5,
       v.tipo_ambiente::text tpamb_6,
       v.tipo_emitente::text tpemit_7,
       case v.tipo_transportador when 'ETC' then '1' when 'TAC' then '2' when 'CTC' then '3' end tptransp_20,
       lpad(v.modelo_codigo_documento, 2, '0') mod_8,
       v.serie serie_9,
       v.numero_mdfe::text nmdf_10,
       lpad(v.id_mdfe::text, 8, '0') cmdf_11,
       v.chave_acesso_digito::text cdv_12,
       v.modalidade_transporte::text modal_13,
       to_char(v.data_emissao, 'YYYY-MM-DD"T"HH24:MI:SS') || to_char(v.data_emissao::timestamptz, 'TZH:TZM') dhemi_14,
       v.forma_emissao::text tpemis_15,
       v.processo_emissao::text procemi_16,
       v.processo_emissao_versao verproc_17,
       v.uf_carregamento_inicial ufini_18,
       v.uf_descarregamento_final uffim_19,
       kaldo.so_numero(v.emitente_cnpj) cnpj_26,
       v.emitente_inscricao_estadual ie_27,
       v.emitente_razao_social xnome_28,
       v.emitente_nome_fantasia xfant_29,
       v.emitente_endereco xlgr_31,
       v.emitente_endereco_numero nro_32,
       v.emitente_complemento xcpl_33,
       v.emitente_bairro xbairro_34,
       lpad(v.emitente_municipio_codigo::text, 7, '0') cmun_35,
       v.emitente_municipio_nome xmun_36,
       kaldo.so_numero(v.emitente_cep) cep_37,
       v.emitente_uf uf_38,
       v.emitente_fone fone_39,
       v.emitente_email email_40,
       v.processo_emissao_versao versaomodal_42,
       replace(nullif(v.total_quantidade_cte, 0)::text, ',', '.') qcte_69,
       replace(nullif(v.total_quantidade_ct, 0)::text, ',', '.') qct_70,
       replace(nullif(v.total_quantidade_nfe, 0)::text, ',', '.') qnfe_71,
       replace(nullif(v.total_quantidade_nf, 0)::text, ',', '.') qnf_72,
       trim(replace(to_char(v.total_valor_mercadoria_transp, 'fm999999990.00'), ',', '.')) vcarga_73,
       v.total_unidade_medida_carga cunid_74,
       trim(replace(to_char(v.total_peso_bruto_carga + 0.0001, '999999990.0000'), ',', '.')) qcarga_75,
       v.informacao_fisco infadfisco_79,
       v.informacao_complementar infcpl_80,
       lpad(v.tipo_carga::text, 2, '0') tpcarga_200,
       v.produto_predominante xprod_201,
       v.cean cean_202,
       kaldo.so_numero(c.codigo_ncm) ncm_203,
       kaldo.so_numero(v.cep_inicial) cep_204,
       kaldo.so_numero(v.cep_final) cep_207,
       p.cnpj_resp_tecnico cnpj_179,
       p.nome_resp_tecnico xcontato_180,
       p.email_resp_tecnico email_181,
       p.fone_resp_tecnico fone_182,
       case when coalesce(p.envia_hash_resp_tecnico, 0) = 1 then p.id_csrt_resp_tecnico end idcsrt_183,
       case when coalesce(p.envia_hash_resp_tecnico, 0) = 1 then cast(:hashcsrt as text) end hashcsrt_184,
       v.id_mdfe /* campo chave sempre na ultima posicao */
  from kaldo_fis.v_mdfe v
  left join kaldo_fis.classificacao_fiscal c on c.id_classificacao_fiscal = v.id_classificacao_fiscal
  left join kaldo_nfe.parametros p on p.codigo_empresa = v.codigo_empresa
 where v.id_mdfe = :id_mdfe)";

// The grouping folds a municipality entered twice for loading into one row. Nothing is nested
// under these rows, so the key column is a constant 0 that only keeps the last position filled.
const char *const kSqlMunicipioCarregamento = R"(/*PRG# 9038*/
select lpad(l.municipio_codigo::text, 7, '0') cmuncarrega_21,
       substr(l.municipio_nome, 1, 60) xmuncarrega_22,
       0 chave /* campo chave sempre na ultima posicao */
  from kaldo_fis.mdfe_local_carregamento l
 where l.id_mdfe = :id_mdfe
 group by l.municipio_codigo, l.municipio_nome
 order by l.municipio_codigo, l.municipio_nome)";

// The states go out by ascending row id, which is the only record this query has of their sequence
// along the route.
const char *const kSqlPercurso = R"(/*PRG# 9038*/
select p.uf ufper_24,
       p.id_mdfe_uf_percurso /* campo chave sempre na ultima posicao */
  from kaldo_fis.mdfe_uf_percurso p
 where p.id_mdfe = :id_mdfe
 order by p.id_mdfe_uf_percurso)";

// One row per unloading municipality, however many documents go there; max picks one name should
// several city rows share the same code. The order by the numeric code is a contract with the four
// document queries, which sort by the same code: documentos walks both sides forward only, so
// changing the order on one side would drop documents from the block.
const char *const kSqlMunicipioDescarga = R"(/*PRG# 9038*/
select c.codigo_municipio_ibge::text cmundescarga_46,
       max(c.descricao) xmundescarga_47,
       c.codigo_municipio_ibge /* campo chave sempre na ultima posicao */
  from kaldo_fis.mdfe_documento d
  join kaldo_fin.cidade c on c.id_cidade = d.municipio_descarregamento_id
 where d.id_mdfe = :id_mdfe
 group by c.codigo_municipio_ibge
 order by c.codigo_municipio_ibge)";

// The documents of every unloading municipality of the manifest, by
// municipality: the key column is the municipality's code.
const char *const kSqlCTe = R"(/*PRG# 9038*/
select coalesce(t.chave_acesso, d.chave_acesso) chcte_49,
       c.codigo_municipio_ibge /* campo chave sempre na ultima posicao */
  from kaldo_fis.mdfe_documento d
  join kaldo_fin.cidade c on c.id_cidade = d.municipio_descarregamento_id
  left join kaldo_fis.cte t on t.id_cte = d.id_cte
 where d.id_mdfe = :id_mdfe and d.modelo_tipo = 1
 order by c.codigo_municipio_ibge, d.id_mdfe_documento)";

// Documents of type 2, with number, series, date and value in place of an access key. The
// municipality's code leads the order, as in the other document queries, and the document's id
// settles the order inside a municipality.
const char *const kSqlCT = R"(/*PRG# 9038*/
select d.numero_documento nct_52,
       d.serie serie_53,
       to_char(d.data_emissao, 'YYYY-MM-DD') demi_55,
       trim(replace(to_char(d.valor_total_carga, 'fm999999990.00'), ',', '.')) vcarga_56,
       c.codigo_municipio_ibge /* campo chave sempre na ultima posicao */
  from kaldo_fis.mdfe_documento d
  join kaldo_fin.cidade c on c.id_cidade = d.municipio_descarregamento_id
 where d.id_mdfe = :id_mdfe and d.modelo_tipo = 2
 order by c.codigo_municipio_ibge, d.id_mdfe_documento)";

// The key of the linked invoice wins over the one typed on the manifest's document, which serves
// when no invoice is linked or the invoice has no key yet. The second bar code is computed only
// for invoices issued in form 5; for the others it is null.
const char *const kSqlNFe = R"(/*PRG# 9038*/
select coalesce(n.chave_acesso, d.chave_acesso) chnfe_58,
       case when n.forma_emissao = 5 then kaldo_nfe.chave_acesso_contingencia(n.id_nota_fiscal) end segcodbarra_59,
       c.codigo_municipio_ibge /* campo chave sempre na ultima posicao */
  from kaldo_fis.mdfe_documento d
  join kaldo_fin.cidade c on c.id_cidade = d.municipio_descarregamento_id
  left join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = d.id_nota_fiscal
 where d.id_mdfe = :id_mdfe and d.modelo_tipo = 3
 order by c.codigo_municipio_ibge, d.id_mdfe_documento)";

// Documents of type 4, identified by issuer, number and series. The state uf_62 is that of the
// unloading city, not one read from the issuer.
const char *const kSqlNF = R"(/*PRG# 9038*/
select kaldo.so_numero(d.emitente_cnpj) cnpj_61,
       c.uf uf_62,
       d.numero_documento nnf_63,
       d.serie serie_64,
       to_char(d.data_emissao, 'YYYY-MM-DD') demi_65,
       trim(replace(to_char(d.valor_total_carga, 'fm999999990.00'), ',', '.')) vnf_66,
       d.emitente_pin_suframa pin_67,
       c.codigo_municipio_ibge /* campo chave sempre na ultima posicao */
  from kaldo_fis.mdfe_documento d
  join kaldo_fin.cidade c on c.id_cidade = d.municipio_descarregamento_id
 where d.id_mdfe = :id_mdfe and d.modelo_tipo = 4
 order by c.codigo_municipio_ibge, d.id_mdfe_documento)";

// One row per seal of the manifest, in the order of the seals' ids.
const char *const kSqlLacre = R"(/*PRG# 9038*/
select l.lacre nlacre_77,
       l.id_mdfe_lacre /* campo chave sempre na ultima posicao */
  from kaldo_fis.mdfe_lacre l
 where l.id_mdfe = :id_mdfe
 order by l.id_mdfe_lacre)";

// The towing vehicle, vehicle 1 of the manifest. Owner columns are filled only when the vehicle is
// marked as belonging to someone else, and the owner's document goes to the CPF or the CNPJ column
// by the owner's type, F or J, so the two are never filled together. trim_scale drops trailing
// zeros: a tare of 7500.00 becomes 7500, and 7500.50 becomes 7500.5. The combined vehicle category
// lives on the toll vouchers; max reduces them to the single value this group can hold.
const char *const kSqlModalRodoviario = R"(/*PRG# 9038*/
select lpad(v.rntrc, 8, '0') rntrc_rodo_2,
       v.veiculo1_codigo::text cint_rodo_5,
       v.veiculo1_placa placa_rodo_6,
       trim_scale(v.veiculo1_tara)::text tara_rodo_7,
       trim_scale(v.veiculo1_capacidadekg)::text capkg_rodo_8,
       trim_scale(v.veiculo1_capacidadem3)::text capm3_rodo_9,
       case when coalesce(v.veiculo1_outro_proprietario, 0) <> 0 and v.veiculo1_proprietario_tipo = 'F'
            then v.veiculo1_proprietario_cpf_cnpj end cpf_rodo_28,
       case when coalesce(v.veiculo1_outro_proprietario, 0) <> 0 and v.veiculo1_proprietario_tipo = 'J'
            then v.veiculo1_proprietario_cpf_cnpj end cnpj_rodo_29,
       case when coalesce(v.veiculo1_outro_proprietario, 0) <> 0 then lpad(v.veiculo1_proprietario_rntc, 8, '0') end rntrc_rodo_11,
       case when coalesce(v.veiculo1_outro_proprietario, 0) <> 0 then v.veiculo1_proprietario_nome end xnome_rodo_30,
       case when coalesce(v.veiculo1_outro_proprietario, 0) <> 0 then v.veiculo1_proprietario_ie end ie_rodo_31,
       case when coalesce(v.veiculo1_outro_proprietario, 0) <> 0 then v.veiculo1_proprietario_uf end uf_rodo_32,
       case when coalesce(v.veiculo1_outro_proprietario, 0) <> 0 then '2' end tpprop_33,
       v.veiculo1_tipo_rodado tprod_rodo_34,
       v.veiculo1_tipo_carroceria tpcar_rodo_35,
       v.veiculo1_uf uf_rodo_36,
       case when :nt_2021_001 = 1 then
         (select lpad(max(p.combinacao_veicular)::text, 2, '0') from kaldo_fis.mdfe_vale_pedagio p where p.id_mdfe = v.id_mdfe)
       end categcombveic_rodo_213,
       v.id_mdfe /* campo chave sempre na ultima posicao */
  from kaldo_fis.v_mdfe v
 where v.id_mdfe = :id_mdfe)";

// A CIOT counts only with both its registration and the CNPJ of its responsible party.
// kSqlContratante repeats this condition to decide whether contractors go out, so a change here
// has to be made there too.
const char *const kSqlCiot = R"(/*PRG# 9038*/
select lpad(c.registro_ciot::text, 12, '0') ciot_rodo_3,
       c.cnpj_responsavel_ciot cnpj_rodo_161,
       c.id_mdfe_ciot /* campo chave sempre na ultima posicao */
  from kaldo_fis.mdfe_ciot c
 where c.id_mdfe = :id_mdfe and c.registro_ciot is not null and c.cnpj_responsavel_ciot is not null
 order by c.id_mdfe_ciot)";

// One row per driver, in the order of the rows' ids.
const char *const kSqlCondutor = R"(/*PRG# 9038*/
select m.nome xnome_rodo_13,
       m.cpf cpf_rodo_14,
       m.id_mdfe_motorista /* campo chave sempre na ultima posicao */
  from kaldo_fis.mdfe_motorista m
 where m.id_mdfe = :id_mdfe
 order by m.id_mdfe_motorista)";

// The view holds vehicles 2 to 4 side by side in one row; the lateral values list turns them into
// one row per trailer. The columns are matched by position with the names after r, so a column
// added to the list must be added to all three tuples and to the names at the same place. A
// position without a vehicle code is skipped: with vehicles 2 and 4 filled, two rows come out,
// with keys 2 and 4. The owner columns follow the same rule as those of vehicle 1.
const char *const kSqlReboque = R"(/*PRG# 9038*/
select r.codigo::text cint_rodo_16,
       r.placa placa_rodo_17,
       trim_scale(r.tara)::text tara_rodo_18,
       trim_scale(r.capkg)::text capkg_rodo_19,
       trim_scale(r.capm3)::text capm3_rodo_20,
       case when coalesce(r.outro, 0) <> 0 and r.tipo = 'F' then r.cpf_cnpj end cpf_rodo_37,
       case when coalesce(r.outro, 0) <> 0 and r.tipo = 'J' then r.cpf_cnpj end cnpj_rodo_38,
       case when coalesce(r.outro, 0) <> 0 then lpad(r.rntrc, 8, '0') end rntrc_rodo_22,
       case when coalesce(r.outro, 0) <> 0 then r.nome end xnome_rodo_39,
       case when coalesce(r.outro, 0) <> 0 then r.ie end ie_rodo_40,
       case when coalesce(r.outro, 0) <> 0 then r.uf_proprietario end uf_rodo_41,
       case when coalesce(r.outro, 0) <> 0 then '2' end tpprop_42,
       r.tipo_carroceria tpcar_rodo_43,
       r.uf uf_rodo_44,
       r.posicao /* campo chave sempre na ultima posicao */
  from kaldo_fis.v_mdfe v
 cross join lateral (values
   (2, v.veiculo2_codigo, v.veiculo2_placa, v.veiculo2_tara, v.veiculo2_capacidadekg, v.veiculo2_capacidadem3,
    v.veiculo2_outro_proprietario, v.veiculo2_proprietario_tipo, v.veiculo2_proprietario_cpf_cnpj,
    v.veiculo2_proprietario_rntc, v.veiculo2_proprietario_nome, v.veiculo2_proprietario_ie, v.veiculo2_proprietario_uf,
    v.veiculo2_tipo_carroceria, v.veiculo2_uf),
   (3, v.veiculo3_codigo, v.veiculo3_placa, v.veiculo3_tara, v.veiculo3_capacidadekg, v.veiculo3_capacidadem3,
    v.veiculo3_outro_proprietario, v.veiculo3_proprietario_tipo, v.veiculo3_proprietario_cpf_cnpj,
    v.veiculo3_proprietario_rntc, v.veiculo3_proprietario_nome, v.veiculo3_proprietario_ie, v.veiculo3_proprietario_uf,
    v.veiculo3_tipo_carroceria, v.veiculo3_uf),
   (4, v.veiculo4_codigo, v.veiculo4_placa, v.veiculo4_tara, v.veiculo4_capacidadekg, v.veiculo4_capacidadem3,
    v.veiculo4_outro_proprietario, v.veiculo4_proprietario_tipo, v.veiculo4_proprietario_cpf_cnpj,
    v.veiculo4_proprietario_rntc, v.veiculo4_proprietario_nome, v.veiculo4_proprietario_ie, v.veiculo4_proprietario_uf,
    v.veiculo4_tipo_carroceria, v.veiculo4_uf)
 ) r (posicao, codigo, placa, tara, capkg, capm3, outro, tipo, cpf_cnpj, rntrc, nome, ie, uf_proprietario,
      tipo_carroceria, uf)
 where v.id_mdfe = :id_mdfe and r.codigo is not null
 order by r.posicao)";

// One row per toll voucher. The voucher type exists only from technical note 2021.001 on, so with
// that switch off the column is null whatever the row holds.
const char *const kSqlValePedagio = R"(/*PRG# 9038*/
select p.vale_pedagio_fornecedor_cnpj cnpjforn_rodo_25,
       p.vale_pedagio_responsavel_cnpj cnpjpg_rodo_26,
       p.vale_pedagio_num_comprovante ncompra_rodo_27,
       trim(replace(to_char(p.valor, 'fm999999990.00'), ',', '.')) vvaleped_rodo_71,
       case when :nt_2021_001 = 1 then p.tipo::text end tpvaleped_rodo_212,
       p.id_mdfe_vale_pedagio /* campo chave sempre na ultima posicao */
  from kaldo_fis.mdfe_vale_pedagio p
 where p.id_mdfe = :id_mdfe
 order by p.id_mdfe_vale_pedagio)";

// Contractors are left out altogether when the manifest has a complete CIOT or at least one toll
// voucher: three contractors and one voucher give no row here. A CIOT lacking its registration or
// its responsible CNPJ does not suppress them, just as it is not written by kSqlCiot. The
// contract's number and global value wait for the 2022.001 switch.
const char *const kSqlContratante = R"(/*PRG# 9038*/
select c.cpf_contratante cpf_rodo_172,
       c.cnpj_contratante cnpj_rodo_173,
       c.nome_contratante xnome_210,
       c.id_estrangeiro idestrangeiro_211,
       case when :nt_2022_001 = 1 then c.numero_contrato end nrocontrato_219,
       case when :nt_2022_001 = 1 then trim(replace(to_char(c.valor_global_contrato, 'FM99999999990.00'), ',', '.')) end vcontratoglobal_220,
       c.id_mdfe_contratante /* campo chave sempre na ultima posicao */
  from kaldo_fis.mdfe_contratante c
 where c.id_mdfe = :id_mdfe
   and not exists (select 1 from kaldo_fis.mdfe_ciot i
                    where i.id_mdfe = c.id_mdfe and i.registro_ciot is not null and i.cnpj_responsavel_ciot is not null)
   and not exists (select 1 from kaldo_fis.mdfe_vale_pedagio p where p.id_mdfe = c.id_mdfe)
 order by c.id_mdfe_contratante)";

// The stored codes 4 and 5 are written as 1 and 2; any other value goes out as stored. The order
// by the insurance's id is the one kSqlAverbacao follows, which lets gerarSegurosMDFe pair the two
// queries in a single pass.
const char *const kSqlSeguro = R"(/*PRG# 9038*/
select (case s.responsavel_seguro when 4 then 1 when 5 then 2 else s.responsavel_seguro end)::text respseg_153,
       s.cnpj_responsavel cnpj_154,
       s.nome_seguradora xseg_156,
       s.cnpj_seguradora cnpj_157,
       s.numero_apolice napol_158,
       s.id_mdfe_seguro /* campo chave sempre na ultima posicao */
  from kaldo_fis.mdfe_seguro s
 where s.id_mdfe = :id_mdfe
 order by s.id_mdfe_seguro)";

// The endorsements of every insurance of the manifest; the key column is
// the insurance.
const char *const kSqlAverbacao = R"(/*PRG# 9038*/
select a.numero_averbacao naver_159,
       a.id_mdfe_seguro /* campo chave sempre na ultima posicao */
  from kaldo_fis.mdfe_seguro_averbacao a
  join kaldo_fis.mdfe_seguro s on s.id_mdfe_seguro = a.id_mdfe_seguro
 where s.id_mdfe = :id_mdfe and trim(a.numero_averbacao) <> ''
 order by a.id_mdfe_seguro, a.id_mdfe_seguro_averbacao)";

// The payer's details and the account of each freight payment. With the 2021.001 switch on and a
// PIX key filled, the bank, branch and cnpjipef columns are null and only the PIX key goes; with
// the switch off the PIX key is withheld and the bank data go even if a key is stored. Branch 1234
// with digit 5 is written 12345, and an empty pair becomes null. An advance is written only for
// payment type 1 under 2021.002, as 0.00 when none was entered.
const char *const kSqlInfPag = R"(/*PRG# 9038*/
select e.nome xnome_185,
       case when e.tipo_entidade = 'F' then kaldo.so_numero(e.cpf_cnpj) end cpf_186,
       case when e.tipo_entidade = 'J' then kaldo.so_numero(e.cpf_cnpj) end cnpj_187,
       case when e.tipo_entidade = 'E' then e.cpf_cnpj end idestrangeiro_188,
       to_char(coalesce(f.valor_contrato, 0), 'FM99999999990.00') vcontrato_189,
       case when :nt_2021_001 = 1 and f.transporte_alto_desempenho = 1 then f.transporte_alto_desempenho::text end indaltodesemp_214,
       f.tipo_pagamento::text indpag_190,
       case when :nt_2021_001 = 1 then f.chave_pix end pix_215,
       case when not (:nt_2021_001 = 1 and coalesce(trim(f.chave_pix), '') <> '') then lpad(f.codigo_banco::text, 3, '0') end codbanco_191,
       case when not (:nt_2021_001 = 1 and coalesce(trim(f.chave_pix), '') <> '')
            then nullif(coalesce(f.agencia, '') || coalesce(f.digito_agencia, ''), '') end codagencia_192,
       case when not (:nt_2021_001 = 1 and coalesce(trim(f.chave_pix), '') <> '') then f.cnpj_epef end cnpjipef_193,
       case when :nt_2021_002 = 1 and f.tipo_pagamento = 1
            then to_char(coalesce(f.valor_adiantamento, 0), 'FM99999999990.00') end vadiant_216,
       case when :nt_2022_001 = 1 and f.permite_antecipar_adiantamento > 0
            then f.permite_antecipar_adiantamento::text end indantecipaadiant_217,
       case when :nt_2022_001 = 1 then coalesce(f.antecipacao_parcela, 0)::text end tpantecip_218,
       f.id_mdfe_pagamento_frete /* campo chave sempre na ultima posicao */
  from kaldo_fis.mdfe_pagamento_frete f
  left join kaldo_ven.entidade e on e.id_entidade = f.id_responsavel_pagamento
 where f.id_mdfe = :id_mdfe
 order by f.id_mdfe_pagamento_frete)";

// Components whose type is not in the view of known freight component types are dropped without
// notice. Descriptions are cut to 60 characters, as the loading municipality's name is.
const char *const kSqlComp = R"(/*PRG# 9038*/
select lpad(k.tipo_componente::text, 2, '0') tpcomp_194,
       trim(replace(to_char(k.valor_componente, 'FM99999999990.00'), ',', '.')) vcomp_195,
       substr(k.descricao, 1, 60) xcomp_196,
       k.id_mdfe_componentes_pag /* campo chave sempre na ultima posicao */
  from kaldo_fis.mdfe_componentes_pag_frete k
  join kaldo_fis.mdfe_pagamento_frete f on f.id_mdfe_pagamento_frete = k.id_mdfe_pagamento_frete
 where f.id_mdfe = :id_mdfe
   and exists (select 1 from kaldo_fis.v_tipo_componente_frete t where t.codigo = k.tipo_componente)
 order by f.id_mdfe_pagamento_frete, k.id_mdfe_componentes_pag)";

// Installments exist only for payments of type 1; a null type reads as 0 and yields none.
// Numbering follows the due date, with the row id breaking ties, and the result is sorted the same
// way: due dates of 10 May, 10 June and 10 July come out as 001, 002 and 003 whatever order they
// were typed in.
const char *const kSqlInfPrazo = R"(/*PRG# 9038*/
select lpad((row_number() over (order by p.data_vencimento, p.id_mdfe_pagamento_prazo))::text, 3, '0') nparcela_197,
       to_char(p.data_vencimento, 'YYYY-MM-DD') dvenc_198,
       trim(replace(to_char(p.valor_contrato, 'FM99999999990.00'), ',', '.')) vparcela_199,
       p.id_mdfe_pagamento_prazo /* campo chave sempre na ultima posicao */
  from kaldo_fis.mdfe_pagamento_prazo p
  join kaldo_fis.mdfe_pagamento_frete f on f.id_mdfe_pagamento_frete = p.id_mdfe_pagamento_frete
 where f.id_mdfe = :id_mdfe and coalesce(f.tipo_pagamento, 0) = 1
 order by p.data_vencimento, p.id_mdfe_pagamento_prazo)";

// Overwrites the previous copy, so the row holds the text of the latest generation only.
const char *const kSqlGravarArquivoTX2 =
    "/*PRG# 9038*/ update kaldo_fis.mdfe set arquivo_tx2 = :arquivo_tx2 where id_mdfe = :id_mdfe";

// The key of the current row, taken by position and not by name, because each query names its key
// differently. This is why the key must stay the last column: a column added after it would be
// read as the key, and nested groups would land under the wrong parent or vanish.
qlonglong chaveDaLinha(const TQuery &q)
{
    return q.Fields(q.FieldCount() - 1).AsLargeInt();
}

} // namespace

// The code comes first and the access key second; the reverse order gives another digest. Base64
// is taken over the 20 raw bytes of the SHA-1, which gives 28 characters, and not over its
// 40-digit hexadecimal form.
QString hashCSRT(const QString &codigoCSRT, const QString &chaveAcesso)
{
    const QByteArray digest = QCryptographicHash::hash((codigoCSRT + chaveAcesso).toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(digest.toBase64());
}

// Read from the settings at each call. gerarMDFe asks for it only when the parameters request the
// hash, so an installation that does not send the hash never needs this setting.
QString CodigoCSRT()
{
    return Settings::Required(QStringLiteral("CodigoCSRT"));
}

// Reduces the label shown on the screen to the one letter the database function takes: "
// Homologação" gives "H", and a blank label gives "P". The letter keeps its case, so a label in
// lower case yields a lower-case letter.
QString letraAmbiente(const QString &lblAmbiente)
{
    const QString texto = lblAmbiente.trimmed();
    return texto.isEmpty() ? QStringLiteral("P") : texto.left(1);
}

// Ties each query to its text once, so that a generator reused for many manifests changes only
// parameters between them. No manifest is read here.
TGeradorMDFeTX2::TGeradorMDFeTX2()
{
    sql(Q_NotasTecnicasMDFe, kSqlNotasTecnicas);
    sql(Q_DataVigenciaNotaTecnica, kSqlDataVigencia);
    sql(Q_TagsMDFe, kSqlTagsMDFe);
    sql(Q_TagsMDFeMunicipioCarregamento, kSqlMunicipioCarregamento);
    sql(Q_TagsMDFePercurso, kSqlPercurso);
    sql(Q_TagsMunicipioDescarga, kSqlMunicipioDescarga);
    sql(Q_TagsMDFeCTe, kSqlCTe);
    sql(Q_TagsMDFeCT, kSqlCT);
    sql(Q_TagsMDFeNFe, kSqlNFe);
    sql(Q_TagsMDFeNF, kSqlNF);
    sql(Q_TagsMDFeLacre, kSqlLacre);
    sql(Q_TagsMDFeModalRodoviario, kSqlModalRodoviario);
    sql(Q_TagsMDFeCiotRodoviario, kSqlCiot);
    sql(Q_TagsMDFeCondutor, kSqlCondutor);
    sql(Q_TagsMDFeReboque, kSqlReboque);
    sql(Q_TagsMDFeValePedagio, kSqlValePedagio);
    sql(Q_TagsMDFeContratante, kSqlContratante);
    sql(Q_TagsMDFeSeguro, kSqlSeguro);
    sql(Q_TagsMDFeAverbacao, kSqlAverbacao);
    sql(Q_TagsMDFeInfPag, kSqlInfPag);
    sql(Q_TagsMDFeComp, kSqlComp);
    sql(Q_TagsMDFeInfPrazo, kSqlInfPrazo);
    Q_GravarArquivoTX2.SQL.SetText(QString::fromUtf8(kSqlGravarArquivoTX2));
}

// Adds up the counters of the queries listed below. A query added to the class enters the total
// only when it is added to this list as well.
int TGeradorMDFeTX2::PrepareCount() const
{
    int total = 0;
    for (const TQuery *q : {&Q_NotasTecnicasMDFe, &Q_TagsMDFe, &Q_TagsMDFeMunicipioCarregamento, &Q_TagsMDFePercurso,
                            &Q_TagsMunicipioDescarga, &Q_TagsMDFeCTe, &Q_TagsMDFeCT, &Q_TagsMDFeNFe, &Q_TagsMDFeNF,
                            &Q_TagsMDFeLacre, &Q_TagsMDFeModalRodoviario, &Q_TagsMDFeCiotRodoviario, &Q_TagsMDFeCondutor,
                            &Q_TagsMDFeReboque, &Q_TagsMDFeValePedagio, &Q_TagsMDFeContratante, &Q_TagsMDFeSeguro,
                            &Q_TagsMDFeAverbacao, &Q_TagsMDFeInfPag, &Q_TagsMDFeComp, &Q_TagsMDFeInfPrazo,
                            &Q_GravarArquivoTX2})
        total += q->PrepareCount();
    return total;
}

// Besides returning the switches it leaves the stored access key in m_chaveArmazenada, which
// gerarMDFe needs for the hash before the header query can run. It does not touch m_notas; storing
// the result there is up to the caller. A note is on when its date lies after 1 January 2021 and
// is not in the future.
TNotasTecnicasMDFe TGeradorMDFeTX2::notasTecnicasMDFe(qlonglong idMdfe, const QString &ambiente)
{
    TQuery &q = Q_NotasTecnicasMDFe;
    Fechar fechar(q);
    q.Close();
    q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    q.ParamByName(QStringLiteral("ambiente")).SetAsString(letraAmbiente(ambiente));
    q.Open();
    TNotasTecnicasMDFe notas;
    // Cleared when the manifest is not found, so the key of the manifest read before cannot enter
    // this one's hash.
    m_chaveArmazenada = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("chave_acesso")).AsString();
    if (!q.IsEmpty()) {
        notas.NT_2021_001 = q.FieldByName(QStringLiteral("nt_2021_001")).AsInteger();
        notas.NT_2021_002 = q.FieldByName(QStringLiteral("nt_2021_002")).AsInteger();
        notas.NT_2022_001 = q.FieldByName(QStringLiteral("nt_2022_001")).AsInteger();
    }
    return notas;
}

// The start date of any note and version for this manifest's company and document model, for
// callers that need the date and not a switch.
QDateTime TGeradorMDFeTX2::dataVigenciaNotaTecnicaMDFe(qlonglong idMdfe, const QString &codigoTecnico,
                                                       const QString &versao, const QString &ambiente)
{
    TQuery &q = Q_DataVigenciaNotaTecnica;
    Fechar fechar(q);
    q.Close();
    q.ParamByName(QStringLiteral("codtecnico")).SetAsString(codigoTecnico);
    q.ParamByName(QStringLiteral("versao")).SetAsString(versao);
    q.ParamByName(QStringLiteral("ambiente")).SetAsString(letraAmbiente(ambiente));
    q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    q.Open();
    // For an unknown manifest the answer is 1 January 2021, the very date the switches' query
    // treats as not in force, since it asks for a later one.
    if (q.IsEmpty())
        return QDateTime(QDate(2021, 1, 1), QTime(0, 0));
    return q.FieldByName(QStringLiteral("data_vigencia")).AsDateTime();
}

// The code of the unloading municipality being written, meaningful while
// gerarMunicipiosDescargaMDFe walks its query. A closed, empty or finished query gives 0, so the
// current row is read only when there is one.
qlonglong TGeradorMDFeTX2::municipioDescargaAtual() const
{
    const TQuery &q = Q_TagsMunicipioDescarga;
    return q.Active() && !q.IsEmpty() && !q.Eof() ? chaveDaLinha(q) : 0;
}

// Opens a group's query for a manifest. m_notas must already hold this manifest's switches, which
// gerarMDFe sees to; otherwise the query would run with those of the previous one.
void TGeradorMDFeTX2::abrir(TQuery &q, qlonglong idMdfe)
{
    q.Close();
    q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    const struct { const char *name; int value; } switches[] = {
        {"nt_2021_001", m_notas.NT_2021_001}, {"nt_2021_002", m_notas.NT_2021_002}, {"nt_2022_001", m_notas.NT_2022_001}};
    // Only some of the queries mention a switch, and each mentions its own subset, so a parameter
    // is set only where the text has it. A new switch needs its entry in the array above to reach
    // the queries.
    for (const auto &s : switches) {
        if (TParam *p = q.Params.FindParam(QLatin1String(s.name)))
            p->SetAsInteger(s.value);
    }
    q.Open();
}

// One group per row of the query, each opened by the incluir line and closed by the salvar line. A
// query without rows writes nothing at all, not even an empty pair.
void TGeradorMDFeTX2::grupos(TMDFe &mdfe, TQuery &q, const QString &incluir, const QString &salvar)
{
    Fechar fechar(q);
    abrir(q, mdfe.id_mdfe);
    for (q.First(); !q.Eof(); q.Next()) {
        mdfe.MDFe.Add(incluir);
        adicionarCamposTX2(mdfe.MDFe, q);
        mdfe.MDFe.Add(salvar);
    }
}

// Writes the rows belonging to one parent from a query that covers all parents. The query must be
// open and on its first row before the first call, and parents must be asked for in ascending key
// order, because the cursor only moves forward. With rows keyed 10, 10 and 20, the call for 10
// writes two groups and stops on 20; the call for 20 writes the third.
void TGeradorMDFeTX2::documentos(TMDFe &mdfe, TQuery &q, qlonglong municipio, const QString &incluir,
                                 const QString &salvar)
{
    // The query holds every municipality's documents in the order of the
    // municipalities; it stands on the first row not yet written.
    while (!q.Eof() && chaveDaLinha(q) < municipio)
        q.Next();
    // Stops on the first row of a later parent and leaves it for that parent's call. When the
    // parent has no rows here, nothing is written and the cursor stays where it is.
    for (; !q.Eof() && chaveDaLinha(q) == municipio; q.Next()) {
        mdfe.MDFe.Add(incluir);
        adicionarCamposTX2(mdfe.MDFe, q);
        mdfe.MDFe.Add(salvar);
    }
}

// Fills mdfe.MDFe with the whole block and mdfe.chave_acesso with the key, starting from
// mdfe.id_mdfe. Both are emptied first, so a failure does not leave the text of an earlier
// generation behind. An exception from any step reaches the caller before the copy is stored, so
// the row keeps its previous text.
void TGeradorMDFeTX2::gerarMDFe(TMDFe &mdfe, qlonglong lote, const TParametrosTX2MDFe &parametros)
{
    mdfe.MDFe.Clear();
    mdfe.chave_acesso.clear();
    // Has to come first: it also loads the stored key used by the hash below, and every group
    // opened through abrir reads m_notas.
    m_notas = notasTecnicasMDFe(mdfe.id_mdfe, parametros.ambiente);

    // The key as stored on the manifest, read by the switches' query.
    const QString hash = parametros.enviaHashRespTecnico ? hashCSRT(CodigoCSRT(), m_chaveArmazenada) : QString();

    {
        // The header binds its parameters here and not through abrir, since it also takes the
        // hash. The hash is an empty string when not requested, and the query writes it only if
        // the company's own parameter asks for it too.
        TQuery &q = Q_TagsMDFe;
        Fechar fechar(q);
        q.Close();
        q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(mdfe.id_mdfe);
        q.ParamByName(QStringLiteral("hashcsrt")).SetAsString(hash);
        q.Open();
        const QString id3 = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("id_3")).AsString();
        // Drops the four letters of the "MDFe" prefix, leaving the 44 digits of the key. A
        // manifest whose stored key is empty has an id of just "MDFe", which leaves nothing and
        // raises the exception before any line is added.
        mdfe.chave_acesso = id3.mid(4);
        if (mdfe.chave_acesso.trimmed().isEmpty())
            throw Exception(
                QCoreApplication::translate("MDFeTX2", "Atenção! A Chave de acesso não foi gerada corretamente!"));
        // The batch number and the layout version are written by hand because the batch is known
        // only to the caller; the query's fields follow them inside the same group.
        mdfe.MDFe.Add(QStringLiteral("incluirenviMDFe"));
        mdfe.MDFe.Add(QStringLiteral("idLote=") + QString::number(lote));
        mdfe.MDFe.Add(QStringLiteral("versao=3.00"));
        adicionarCamposTX2(mdfe.MDFe, q);
        mdfe.MDFe.Add(QStringLiteral("salvarenviMDFe"));
    }

    // Each call appends to the end of the block, so the order of the calls is the order of the
    // groups in the text. The header is closed by now, and a kind without rows leaves no trace.
    gerarMunicipiosCarregamentoMDFe(mdfe);
    gerarPercursoMDFe(mdfe);
    gerarMunicipiosDescargaMDFe(mdfe);
    gerarLacresMDFe(mdfe);
    gerarModalRodoviarioMDFe(mdfe);
    gerarCIOTMDFe(mdfe);
    gerarCondutoresMDFe(mdfe);
    gerarReboquesMDFe(mdfe);
    gerarValesPedagioMDFe(mdfe);
    gerarContratantesMDFe(mdfe);
    gerarSegurosMDFe(mdfe);
    gerarPagamentoFreteMDFe(mdfe);
    gerarComponentesPagamentoMDFe(mdfe);
    gerarPrazosPagamentoMDFe(mdfe);

    // Stored last, when the block is complete.
    gravarArquivoTX2MDFe(mdfe.id_mdfe, mdfe.MDFe.Text());
}

void TGeradorMDFeTX2::gerarMunicipiosCarregamentoMDFe(TMDFe &mdfe)
{
    grupos(mdfe, Q_TagsMDFeMunicipioCarregamento, QStringLiteral("incluirinfMunCarrega"), QStringLiteral("salvarinfMunCarrega"));
}

void TGeradorMDFeTX2::gerarPercursoMDFe(TMDFe &mdfe)
{
    grupos(mdfe, Q_TagsMDFePercurso, QStringLiteral("incluirinfPercurso"), QStringLiteral("salvarinfPercurso"));
}

// Writes each unloading municipality with its documents nested inside. The document queries run
// once for the whole manifest instead of once per municipality: with 30 municipalities that is
// five queries, not 121. Both sides are sorted by the municipality's code, which is what lets one
// pass match them.
void TGeradorMDFeTX2::gerarMunicipiosDescargaMDFe(TMDFe &mdfe)
{
    TQuery &q = Q_TagsMunicipioDescarga;
    Fechar fechar(q), fecharCTe(Q_TagsMDFeCTe), fecharCT(Q_TagsMDFeCT), fecharNFe(Q_TagsMDFeNFe), fecharNF(Q_TagsMDFeNF);
    abrir(q, mdfe.id_mdfe);
    if (q.IsEmpty())
        return;
    // All four must be open and on their first row before the loop, as documentos neither opens
    // nor rewinds a query.
    for (TQuery *docs : {&Q_TagsMDFeCTe, &Q_TagsMDFeCT, &Q_TagsMDFeNFe, &Q_TagsMDFeNF}) {
        abrir(*docs, mdfe.id_mdfe);
        docs->First();
    }
    for (q.First(); !q.Eof(); q.Next()) {
        const qlonglong municipio = chaveDaLinha(q);
        mdfe.MDFe.Add(QStringLiteral("incluirinfMunDescarga"));
        adicionarCamposTX2(mdfe.MDFe, q);
        // The documents go between the municipality's own fields and its closing line, which is
        // what places them under it. Moving a call below the closing line would detach its
        // documents.
        gerarDocumentosCTeMDFe(mdfe, municipio);
        gerarDocumentosCTMDFe(mdfe, municipio);
        gerarDocumentosNFeMDFe(mdfe, municipio);
        gerarDocumentosNFMDFe(mdfe, municipio);
        mdfe.MDFe.Add(QStringLiteral("salvarinfMunDescarga"));
    }
}

void TGeradorMDFeTX2::gerarDocumentosCTeMDFe(TMDFe &mdfe, qlonglong municipio)
{
    documentos(mdfe, Q_TagsMDFeCTe, municipio, QStringLiteral("incluirinfCTe"), QStringLiteral("salvarinfCTe"));
}

void TGeradorMDFeTX2::gerarDocumentosCTMDFe(TMDFe &mdfe, qlonglong municipio)
{
    documentos(mdfe, Q_TagsMDFeCT, municipio, QStringLiteral("incluirinfCT"), QStringLiteral("salvarinfCT"));
}

void TGeradorMDFeTX2::gerarDocumentosNFeMDFe(TMDFe &mdfe, qlonglong municipio)
{
    documentos(mdfe, Q_TagsMDFeNFe, municipio, QStringLiteral("incluirinfNFe"), QStringLiteral("salvarinfNFe"));
}

void TGeradorMDFeTX2::gerarDocumentosNFMDFe(TMDFe &mdfe, qlonglong municipio)
{
    documentos(mdfe, Q_TagsMDFeNF, municipio, QStringLiteral("incluirinfNF"), QStringLiteral("salvarinfNF"));
}

void TGeradorMDFeTX2::gerarLacresMDFe(TMDFe &mdfe)
{
    grupos(mdfe, Q_TagsMDFeLacre, QStringLiteral("incluirlacres"), QStringLiteral("salvarlacres"));
}

// Carries the towing vehicle only; trailers, drivers, CIOT, vouchers and contractors are separate
// groups written by the calls that follow in gerarMDFe.
void TGeradorMDFeTX2::gerarModalRodoviarioMDFe(TMDFe &mdfe)
{
    grupos(mdfe, Q_TagsMDFeModalRodoviario, QStringLiteral("incluirRodo"), QStringLiteral("salvarRodo"));
}

void TGeradorMDFeTX2::gerarCIOTMDFe(TMDFe &mdfe)
{
    grupos(mdfe, Q_TagsMDFeCiotRodoviario, QStringLiteral("INCLUIRINFCIOT"), QStringLiteral("SALVARINFCIOT"));
}

void TGeradorMDFeTX2::gerarCondutoresMDFe(TMDFe &mdfe)
{
    grupos(mdfe, Q_TagsMDFeCondutor, QStringLiteral("incluircondutor"), QStringLiteral("salvarcondutor"));
}

void TGeradorMDFeTX2::gerarReboquesMDFe(TMDFe &mdfe)
{
    grupos(mdfe, Q_TagsMDFeReboque, QStringLiteral("incluirveicReboque"), QStringLiteral("salvarveicReboque"));
}

void TGeradorMDFeTX2::gerarValesPedagioMDFe(TMDFe &mdfe)
{
    grupos(mdfe, Q_TagsMDFeValePedagio, QStringLiteral("incluirdisp"), QStringLiteral("salvardisp"));
}

void TGeradorMDFeTX2::gerarContratantesMDFe(TMDFe &mdfe)
{
    grupos(mdfe, Q_TagsMDFeContratante, QStringLiteral("INCLUIRINFCONTRATANTE"), QStringLiteral("SALVARINFCONTRATANTE"));
}

// Nests the endorsements under their insurance with the same forward pass as the documents, the
// insurance's id standing in for the municipality. With insurances 7 and 9 and endorsements keyed
// 7, 7 and 9, the first insurance gets two and the second one. An insurance without endorsements
// is still written.
void TGeradorMDFeTX2::gerarSegurosMDFe(TMDFe &mdfe)
{
    TQuery &q = Q_TagsMDFeSeguro;
    TQuery &averbacoes = Q_TagsMDFeAverbacao;
    Fechar fechar(q), fecharAverbacoes(averbacoes);
    abrir(q, mdfe.id_mdfe);
    if (q.IsEmpty())
        return;
    // Opened only after an insurance is known to exist, which spares a query for manifests without
    // one.
    abrir(averbacoes, mdfe.id_mdfe);
    averbacoes.First();
    for (q.First(); !q.Eof(); q.Next()) {
        mdfe.MDFe.Add(QStringLiteral("incluirseg"));
        adicionarCamposTX2(mdfe.MDFe, q);
        documentos(mdfe, averbacoes, chaveDaLinha(q), QStringLiteral("INCLUIRNAVER"), QStringLiteral("SALVARNAVER"));
        mdfe.MDFe.Add(QStringLiteral("salvarseg"));
    }
}

void TGeradorMDFeTX2::gerarPagamentoFreteMDFe(TMDFe &mdfe)
{
    grupos(mdfe, Q_TagsMDFeInfPag, QStringLiteral("incluirinfPag"), QStringLiteral("salvarinfPag"));
}

void TGeradorMDFeTX2::gerarComponentesPagamentoMDFe(TMDFe &mdfe)
{
    grupos(mdfe, Q_TagsMDFeComp, QStringLiteral("incluirComp"), QStringLiteral("salvarComp"));
}

// Writes nothing for a manifest whose payments are all of a type other than 1, as the query
// returns no installments for them.
void TGeradorMDFeTX2::gerarPrazosPagamentoMDFe(TMDFe &mdfe)
{
    grupos(mdfe, Q_TagsMDFeInfPrazo, QStringLiteral("incluirinfPrazo"), QStringLiteral("salvarinfPrazo"));
}

// Keeps the generated text on the manifest without letting a failure stop the send: whatever goes
// wrong, from binding the parameters to the commit, is swallowed, and the caller is not told that
// the copy is missing.
void TGeradorMDFeTX2::gravarArquivoTX2MDFe(qlonglong idMdfe, const QString &texto)
{
    try {
        TQuery &q = Q_GravarArquivoTX2;
        q.ParamByName(QStringLiteral("arquivo_tx2")).SetAsString(texto);
        q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
        TDatabase &db = q.Database();
        // The transaction is opened before the update because a savepoint can exist only inside
        // one. Commit is reached only when TrySavepointed reports success.
        TTransaction transaction(db);
        if (TrySavepointed(db, [&] { q.ExecSQL(); }))
            transaction.Commit();
    } catch (...) {
        // The block is in the batch already; the stored copy is a record.
    }
}
