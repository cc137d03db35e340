-- The demo companies talk to the demo manager that scripts/run starts (it
-- writes the manager's host and port); the user who runs the demo gets an
-- employee row, so the console keeps a print preference, and two printers.
update kaldo_nfe.parametros
   set edoc_host = '127.0.0.1', edoc_porta = '0', edoc_grupo = 'DEMO', edoc_usuario = 'demo',
       edoc_senha = 'demo', edoc_delimitador = '|',
       edoc_motivos_contingencia = 'Falha de comunicação com a SEFAZ;Indisponibilidade do serviço de autorização',
       impressoras_edoc = 'Impressora Expedição;Impressora Fiscal',
       qtd_dias_notificacao = 30
 where codigo_empresa in (1, 2);

update kaldo_fis.empresa set cidade = 'Campinas' where codigo_empresa = 1 and cidade is null;
update kaldo_fis.empresa set cidade = 'Curitiba' where codigo_empresa = 2 and cidade is null;

update kaldo_ven.parametros set permite_contigencia_fsda = 1 where codigo_empresa in (1, 2);

insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade, id_cidade, uf, id_pais)
values (9200, 9200, 'Operador de Demonstração', 1, '390.533.447-05', 'F', 2, 'SP', 1058)
on conflict do nothing;
insert into kaldo_rh.funcionario (username, id_entidade)
values (upper(session_user), 9200)
on conflict do nothing;
