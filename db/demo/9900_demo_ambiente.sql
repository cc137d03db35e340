-- What the demo environment (scripts/demo-env.sh, and the tests that stand
-- it up) reads from and writes into the demo database around its demo
-- services, in one place for both.

create schema if not exists kaldo_demo;

-- The documents a working manager would hold from before, one a line,
-- "kind|key|number|series|status" (DemoManager::conhecer): the manifests,
-- CT-e, invoices and the point of sale's coupons the demo has authorised,
-- cancelled or closed, the CT-e and invoices it left in processing (their
-- answer lost: the manager authorised them), and the service notes it
-- authorised, cancelled or left in processing, by integration id (with the
-- issuer's CNPJ after the status).
create or replace function kaldo_demo.documentos_manager() returns setof text
  language sql stable
  as $$
select 'mdfe|' || chave_acesso || '|' || coalesce(numero_mdfe::text, '') || '|' || coalesce(serie, '') || '|' || situacao_mdfe
  from kaldo_fis.mdfe where chave_acesso is not null and situacao_mdfe in ('A', 'C', 'E')
union all
select 'cte|' || chave_acesso || '|' || coalesce(numero_documento::text, '') || '|' || coalesce(serie, '') || '|' || situacao
  from kaldo_fis.cte where chave_acesso is not null and situacao in ('A', 'C', 'P')
union all
select 'nfe|' || chave_acesso || '|' || coalesce(numero_documento::text, '') || '|' || coalesce(serie, '') || '|' || situacao
  from kaldo_nfe.nota_fiscal
 where chave_acesso is not null and situacao in ('A', 'C', 'P') and coalesce(especie, '') <> 'NFSE'
union all
select 'nfse|' || n.id_nota_fiscal || '|' || coalesce(n.numero_documento::text, '') || '|' || coalesce(n.serie, '') || '|'
       || n.situacao || '|' || coalesce(kaldo.so_numero(e.cgc), '')
  from kaldo_nfe.nota_fiscal n
  left join kaldo_fis.empresa e on e.codigo_empresa = n.codigo_empresa
 where n.especie = 'NFSE' and n.situacao in ('A', 'C', 'P')
union all
select case m.codigo when '55' then 'nfe|' else 'nfce|' end || c.chave_acesso || '|'
       || coalesce(c.numero_documento, c.numero_cupom)::text || '|' || coalesce(c.serie_nfe, c.serie, '') || '|' || c.situacao
  from kaldo_pdv.cupom c
  join kaldo_pdv.modelo_documento_efd m on m.id_modelo_documento_efd = c.id_modelo_documento_efd
 where c.chave_acesso is not null and c.situacao in ('A', 'C') and m.codigo in ('55', '65')
$$;

-- The demo companies' e-document settings and the point of sale's point at
-- the demo manager; its second port serves the point of sale's SAT device.
create or replace function kaldo_demo.aponta_manager(p_porta integer, p_porta_sat integer) returns void
  language sql
  as $$
update kaldo_nfe.parametros set edoc_host = '127.0.0.1', edoc_porta = p_porta::text where edoc_grupo is not null;
update kaldo_pdv.parametros set edoc_host = '127.0.0.1', edoc_porta = p_porta::text where edoc_grupo is not null;
update kaldo_pdv.pdv set sat_ip = '127.0.0.1', sat_porta = p_porta_sat::text where sat_ip is not null;
$$;
