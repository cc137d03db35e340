-- Connection parameters the host writes for the module ("*BDE*" + key).
select kaldo.criar_tabela_sessao('kaldo', 'kaldo_session',
  'name varchar(100) not null, c_value varchar(4000), n_value numeric', 'name');
