// The program's windows as the roads find them, and the two worked examples.
'use strict';

const TABLE = 'Модель Леонтьева многоотраслевой экономики';
const WINDOWS = {
  TABLE,
  NAMES: 'Отрасли',
  COUNT: 'Отрасли экономики',
  RESULTS: 'Валовый продукт',
  HELP: 'Справка',
  ABOUT: 'О программе ' + TABLE,
  DATA: 'Потребление Aij и конечный продукт Yi',
};

const NAMES_3 = ['Промышленность', 'Сельское хозяйство', 'Транспорт'];
const EXAMPLE_3 = [['0.1', '0.2', '0.1', '100'], ['0.3', '0.1', '0.2', '150'], ['0.2', '0.1', '0.3', '200']];
const RESULT_3 = ['229.07949790795', '331.589958158996', '398.535564853557'];
const NAMES_2 = ['Уголь', 'Сталь'];
const EXAMPLE_2 = [['0.2', '0.3', '100'], ['0.1', '0.4', '200']];
const RESULT_2 = ['266.666666666667', '377.777777777778'];

module.exports = { WINDOWS, NAMES_3, EXAMPLE_3, RESULT_3, NAMES_2, EXAMPLE_2, RESULT_2 };
