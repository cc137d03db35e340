-- The access keys of the demo's invoices in data entry or processing, as the suite's
-- invoicing writes them when it numbers an invoice: state of the issuing
-- company, year and month of issue, its CNPJ, model 55, series, number,
-- emission form, the invoice's id as numeric code and the modulo-11 check
-- digit. Only invoices of companies that issue through the manager get one
-- (company 3 prints on forms); a key already on file is kept. Last of the
-- demo files, so the invoices of every file before it are numbered.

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
