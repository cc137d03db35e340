-- Captions of a manifest's fiscal status, emission form and issuer type,
-- as the console's lists show them, and the status boxes' captions and
-- colours of the suite's KALDO_FIS.PKG_CTE.

create function kaldo_fis_pkg_mdfe.descricao_situacao(p_situacao text) returns text
  language sql immutable
  as $$
    select case coalesce(nullif(p_situacao, ''), 'D')
             when 'D' then 'Em Digitação'
             when 'P' then 'Em Processamento'
             when 'A' then 'Autorizado'
             when 'G' then 'Denegado'
             when 'C' then 'Cancelado'
             when 'E' then 'Encerrado'
             else 'Situação ' || p_situacao || ' desconhecida'
           end
  $$;

create function kaldo_fis_pkg_mdfe.descricao_forma_emissao(p_forma_emissao numeric) returns text
  language sql immutable
  as $$
    select case when coalesce(p_forma_emissao, 1) = 1 then 'Normal' else 'Contingência' end
  $$;

create function kaldo_fis_pkg_mdfe.descricao_tipo_emitente(p_tipo_emitente numeric) returns text
  language sql immutable
  as $$
    select case p_tipo_emitente
             when 1 then 'Prestação de Serviço de Transporte'
             when 2 then 'Transportador de Carga Própria'
             else ''
           end
  $$;

create schema if not exists kaldo_fis_pkg_cte;

-- Given a status code in situacao, answers its box caption in situacao and
-- the caption's colour in cor_label: a colour name, or a colour number
-- (decimal or $-hexadecimal, blue-green-red). R is the denied status.
create function kaldo_fis_pkg_cte.descricao_situacao_telas(inout situacao text, inout cor_label text)
  language plpgsql immutable
  as $$
begin
  case situacao
    when 'D' then situacao := 'Abertos';    cor_label := 'clBlack';
    when 'A' then situacao := 'Emitidos';   cor_label := '16711680';   -- blue
    when 'R' then situacao := 'Denegados';  cor_label := '$000080FF';  -- orange
    when 'C' then situacao := 'Cancelados'; cor_label := 'clRed';
    else cor_label := 'clWindowText';
  end case;
end $$;
