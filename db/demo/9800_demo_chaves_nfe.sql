-- The demo's invoices as the suite's invoicing and the manager's answers
-- leave them; last of the demo files, so the invoices of every file before
-- it are covered. The access keys of the invoices in data entry or
-- processing, as the invoicing writes them when it numbers an invoice:
-- state of the issuing company, year and month of issue, its CNPJ, model
-- 55, series, number, emission form, the invoice's id as numeric code and
-- the modulo-11 check digit. Only invoices of companies that issue through
-- the manager get one (company 3 prints on forms); a key already on file
-- is kept.

create schema if not exists kaldo_demo;

create or replace function kaldo_demo.chave_acesso_nfe(n kaldo_nfe.nota_fiscal) returns text
  language plpgsql stable
  as $$
declare
  uf numeric;
  cnpj text;
  chave text;
begin
  select es.codigo_orgao_sefaz, kaldo.so_numero(e.cgc)
    into uf, cnpj
    from kaldo_fis.empresa e
    join kaldo_mat.estado es on es.uf = e.uf
   where e.codigo_empresa = n.codigo_empresa;
  if uf is null or cnpj is null or n.numero_documento is null or n.data_emissao is null then
    return null;
  end if;
  chave := lpad(uf::text, 2, '0') || to_char(n.data_emissao, 'YYMM') || lpad(cnpj, 14, '0') || '55'
        || lpad(coalesce(nullif(kaldo.so_numero(n.serie), ''), '0'), 3, '0')
        || lpad(n.numero_documento::text, 9, '0') || coalesce(n.forma_emissao, 1)::text
        || lpad((n.id_nota_fiscal % 100000000)::text, 8, '0');
  return chave || kaldo_fis_pkg_mdfe.digito_modulo11(chave);
end $$;

update kaldo_nfe.nota_fiscal n
   set chave_acesso = kaldo_demo.chave_acesso_nfe(n)
 where n.situacao in ('D', 'P')
   and nullif(trim(n.chave_acesso), '') is null
   and upper(coalesce(n.especie, 'NFE')) = 'NFE'
   and exists (select 1 from kaldo_ven.parametros p where p.codigo_empresa = n.codigo_empresa and p.utiliza_nfe = 1);

-- The recipient's name of an invoice written with its recipient only, and
-- the protocol (and time) of the authorisation, and of the cancellation, of
-- an invoice the demo holds authorised or cancelled without one: "1", the
-- key's state and year, the invoice's id.
update kaldo_nfe.nota_fiscal n
   set nome_dest = e.nome
  from kaldo_ven.entidade e
 where e.id_entidade = n.id_entidade_dest and nullif(trim(n.nome_dest), '') is null;
update kaldo_nfe.nota_fiscal n
   set numero_protocolo = '1' || substr(n.chave_acesso, 1, 4) || lpad(n.id_nota_fiscal::text, 10, '0'),
       data_autorizacao = coalesce(n.data_autorizacao, n.data_emissao + interval '2 minutes')
 where n.situacao in ('A', 'C') and n.chave_acesso is not null and n.data_emissao is not null
   and nullif(trim(n.numero_protocolo), '') is null
   and coalesce(n.especie, 'NFE') <> 'NFSE';
update kaldo_nfe.nota_fiscal n
   set numero_protocolo_cancelamento = '1' || substr(n.chave_acesso, 1, 4) || lpad((n.id_nota_fiscal + 1)::text, 10, '0'),
       data_cancelamento = coalesce(n.data_cancelamento, n.data_emissao + interval '1 hour')
 where n.situacao = 'C' and n.chave_acesso is not null and n.data_emissao is not null
   and nullif(trim(n.numero_protocolo_cancelamento), '') is null
   and coalesce(n.especie, 'NFE') <> 'NFSE';
