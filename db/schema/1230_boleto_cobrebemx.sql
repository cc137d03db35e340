-- Accounts whose slips the outside CobreBemX component prints: the bank's
-- own HTML layout of the component's customised receipt, when it has one.
alter table kaldo_fin.banco add column if not exists html_boleto_cobrebemx text;
