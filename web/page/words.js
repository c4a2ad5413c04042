// The page's own words: its controls, headers and the messages only the page gives. What the
// task's outcome says comes from the engine.
'use strict';
const Words = {
    ru: {
        title: 'Решение задач на переправу',
        language: 'Язык',
        solve: 'Решить', clear: 'Очистить', open: 'Открыть', save: 'Сохранить',
        share: 'Ссылка на задачу', cancel: 'Отмена',
        characters: 'Персонажи', boat: 'Кто может управлять лодкой', rules: 'Правила',
        characterHeaders: ['Наименование', 'Количество'],
        boatHeaders: ['Место 1', 'Место 2', 'Место 3'],
        ruleHeaders: ['Персонаж 1', '<->', 'Персонаж 2', 'Нейтрализатор'],
        insertRow: 'Вставить строку', deleteRow: 'Удалить строку',
        cell: (table, row, column) => `${table}, строка ${row}, ${column}`,
        keys: 'Клавиши: Insert вставляет строку, Ctrl+Delete удаляет строку, стрелки ходят по ячейкам. Файл задачи можно перетащить на страницу.',
        warnings: 'Предупреждения',
        analyses: 'Разбор решения',
        count: 'Сколько кратчайших решений',
        alternatives: 'Сколько решений показать',
        list: 'Показать решения',
        sequence: 'Переправы для проверки (по одной в строке)',
        check: 'Проверить',
        drop: 'Отпустите файл задачи',
        solution: 'Решение',
        progress: (states, layer, bound) =>
            `Поиск: состояний ${states.toLocaleString('ru-RU')} из ${bound.toLocaleString('ru-RU')}, переправ ${layer}`,
        working: 'Идёт поиск…',
        cancelled: 'Поиск отменён.',
        tooBigForPage: (states, limit, memory) =>
            `В задаче ${states.toLocaleString('ru-RU')} состояний, а страница ищет не больше чем среди ` +
            `${limit.toLocaleString('ru-RU')}: памяти WebAssembly в браузере не больше ${memory} ГиБ. ` +
            'Решите эту задачу в программе Ferrywise или ferrywise-con.',
        unencodable: (character) =>
            `Символа «${character}» нет в кодовой странице 1251, в которой хранятся задачи.`,
        unencodableCell: (table, row, character) =>
            `${table}, строка ${row}: символа «${character}» нет в кодовой странице 1251, в которой хранятся задачи.`,
        linkCopied: 'Ссылка на задачу — в адресной строке; её можно скопировать и отправить.',
        openFailed: (name) => `Не удалось прочитать файл «${name}».`,
        failed: 'Поиск прервался с ошибкой.',
    },
    en: {
        title: 'River crossing puzzle solver',
        language: 'Language',
        solve: 'Solve', clear: 'Clear', open: 'Open', save: 'Save',
        share: 'Link to this task', cancel: 'Cancel',
        characters: 'Characters', boat: 'Who may take the boat', rules: 'Rules',
        characterHeaders: ['Name', 'Count'],
        boatHeaders: ['Seat 1', 'Seat 2', 'Seat 3'],
        ruleHeaders: ['Character 1', '<->', 'Character 2', 'Neutralizer'],
        insertRow: 'Insert row', deleteRow: 'Delete row',
        cell: (table, row, column) => `${table}, row ${row}, ${column}`,
        keys: 'Keys: Insert inserts a row, Ctrl+Delete deletes a row, arrows move between cells. A task file may be dropped onto the page.',
        warnings: 'Warnings',
        analyses: 'Analyses',
        count: 'Count shortest solutions',
        alternatives: 'Solutions to list',
        list: 'List solutions',
        sequence: 'Crossings to check (one per line)',
        check: 'Check',
        drop: 'Drop the task file',
        solution: 'Solution',
        progress: (states, layer, bound) =>
            `Searching: ${states.toLocaleString('en-US')} of ${bound.toLocaleString('en-US')} states, ${layer} crossings`,
        working: 'Searching…',
        cancelled: 'The search was cancelled.',
        tooBigForPage: (states, limit, memory) =>
            `This task has ${states.toLocaleString('en-US')} states; the page searches at most ` +
            `${limit.toLocaleString('en-US')}, since WebAssembly in a browser has at most ${memory} GiB of memory. ` +
            'Solve it with the Ferrywise desktop program or ferrywise-con.',
        unencodable: (character) =>
            `"${character}" is not in code page 1251, in which tasks are stored.`,
        unencodableCell: (table, row, character) =>
            `${table}, row ${row}: "${character}" is not in code page 1251, in which tasks are stored.`,
        linkCopied: 'The link to this task is in the address bar; copy it and send it.',
        openFailed: (name) => `The file "${name}" could not be read.`,
        failed: 'The search ended with an error.',
    },
};
