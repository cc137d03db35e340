-- The GTIN of a manifest's predominant product, the first found of: the
-- bar code of the product's material; the company's smallest EAN of the
-- product that lies in a homologated range; the company's smallest EAN of
-- the product's material. Empty when none. The list's ticks read it for
-- every listed product in one statement, the header check for one.
create or replace function kaldo_fis_pkg_mdfe.busca_gtin_produto(p_codigo_empresa numeric, p_codigo_produto numeric)
  returns text language sql stable
  as $$
    select /*DB# 9944*/ coalesce(
      (select nullif(trim(ma.codigo_barra), '')
         from kaldo_ven.produto pr
         join kaldo_mat.material ma on ma.codigo_material = pr.codigo_material
        where pr.codigo_produto = p_codigo_produto
          and ma.tipo_material = 'M'
          and ma.padrao_codigo_barra <> 'UI'
          and nullif(trim(ma.codigo_barra), '') is not null
        order by pr.sequencial_produto
        limit 1),
      (select min(trim(pe.codigo_ean))
         from kaldo_ven.produto_ean pe
        where pe.codigo_empresa = p_codigo_empresa
          and pe.natureza = 'P'
          and pe.padrao <> 'UI'
          and pe.padrao ~ '^[0-9]+$'
          and kaldo.so_numero(pe.codigo_produto)::numeric = p_codigo_produto
          and exists (select 1
                        from kaldo_mat.ean_homologado h
                       cross join lateral (select pe.padrao::int - length(h.contrato) as digitos) d
                       cross join lateral (select h.contrato || lpad(h.faixa_produto_inicial::text, d.digitos, '0') as inicial,
                                                  h.contrato || lpad(h.faixa_produto_final::text, d.digitos, '0') as final) f
                       where d.digitos between 1 and 6
                         and length(trim(pe.codigo_ean)) = length(f.inicial)
                         and trim(pe.codigo_ean) between f.inicial and f.final)),
      (select min(trim(pe.codigo_ean))
         from kaldo_ven.produto_ean pe
        where pe.codigo_empresa = p_codigo_empresa
          and pe.natureza = 'M'
          and pe.padrao <> 'UI'
          and kaldo.so_numero(pe.codigo_produto)::numeric = p_codigo_produto),
      '')
  $$;
