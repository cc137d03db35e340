-- The insurer's access to the endorsement service: utiliza_web_service 1
-- sends the CT-e of the insurer's policies to it, with the insurer's code
-- (codigo_atm) and credentials.
alter table kaldo_fis.seguradora
  add column if not exists utiliza_web_service smallint,
  add column if not exists codigo_atm          text,
  add column if not exists usuario_web_service text,
  add column if not exists senha_web_service   text;
