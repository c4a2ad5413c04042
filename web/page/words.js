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
        seat: 'Место %1',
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
        tooBigForPage: (states, limit, memory, beyond) =>
            `В задаче ${beyond ? 'больше ' : ''}${states.toLocaleString('ru-RU')} состояний, а страница ищет не больше чем среди ` +
            `${limit.toLocaleString('ru-RU')}: памяти WebAssembly в браузере не больше ${memory} ГиБ. ` +
            'Решите эту задачу в программе Ferrywise или ferrywise-con.',
        unencodable: (character) =>
            `Символа «${character}» нет в кодовой странице 1251, в которой хранятся задачи.`,
        unencodableCell: (table, row, character) =>
            `${table}, строка ${row}: символа «${character}» нет в кодовой странице 1251, в которой хранятся задачи.`,
        linkCopied: 'Ссылка на задачу — в адресной строке; её можно скопировать и отправить.',
        linkDamaged: 'Ссылка на задачу повреждена: задача не открыта.',
        linkTooLong: 'Задача слишком велика для ссылки: сохраните её в файл.',
        openFailed: (name) => `Не удалось прочитать файл «${name}».`,
        failed: 'Поиск прервался с ошибкой.',
        picture: 'Сохранить картинку', pictureKey: 'Эти переправы по картинке на каждую, в SVG (Ctrl+S)',
        print: 'Печать…', printKey: 'Напечатать эти переправы на листах A4 (Ctrl+P)',
        play: 'Играть', show: 'Показать переправу', graph: 'Граф состояний', close: 'Закрыть',
        crossingTitle: 'Переправа', playTitle: 'Переправьте всех сами',
        startBank: 'Начальный берег', farBank: 'Дальний берег', boatGroup: 'Лодка',
        toStart: 'К началу (Home)', back: 'Назад (←)', playPause: 'Пуск и пауза (пробел)',
        forward: 'Вперёд (→)', toEnd: 'К концу (End)',
        undo: 'Отменить', undoKey: 'Отменить переправу (Ctrl+Z, ←)',
        redo: 'Вернуть', redoKey: 'Вернуть переправу (Ctrl+Y, →)',
        hint: 'Подсказка', hintKey: 'Лучшая следующая переправа (H)',
        cross: 'Плыть', crossKey: 'Переправить тех, кто в лодке (Enter)',
        speed: 'Скорость:', speedKey: 'Скорость переправ (+ и −)',
        crossings: (n) => `Переправ: ${n}`,
        token: (name, count, place) => `${name}${count > 1 ? ` ×${count}` : ''}, ${place}`,
        places: ['начальный берег', 'в лодке', 'дальний берег'],
        watchKeys: 'Клавиши: пробел — пуск и пауза, ← и → — на переправу назад и вперёд, Home и End — к началу и к концу, + и − — скорость.',
        playKeys: 'Щёлкайте по персонажам или нажимайте их цифры, чтобы посадить их в лодку или высадить, затем по лодке или Enter, чтобы плыть. Backspace высаживает всех, H подсказывает, ← и → отменяют и возвращают переправу.',
        playKeysMore: '↑ и ↓ выбирают персонажа, пробел сажает его.',
        tooBigToPlay: (states, limit, beyond) =>
            `В задаче ${beyond ? 'больше ' : ''}${states.toLocaleString('ru-RU')} состояний: играть страница может при ` +
            `${limit.toLocaleString('ru-RU')} и меньше.`,
        noHints: (states, limit) =>
            `Подсказок нет: в задаче ${states.toLocaleString('ru-RU')} состояний, а подсказывает страница ` +
            `в задачах до ${limit.toLocaleString('ru-RU')} состояний. Правила проверяются как всегда.`,
        graphTooBig: (states, limit) =>
            `В задаче ${states.toLocaleString('ru-RU')} состояний: граф страница строит при ` +
            `${limit.toLocaleString('ru-RU')} и меньше. Решение можно посмотреть и сыграть.`,
        noTask: 'Заполните таблицы: задачи пока нет.',
        zoomIn: 'Крупнее (+)', zoomOut: 'Мельче (−)',
        graphSummary: (states, links) =>
            `Состояний: ${states}, переправ между ними: ${links}. Толстая рамка — начало, двойная — цель, ` +
            'оранжевым — кратчайшее решение, серым — тупики, синей рамкой — положение, показанное в переправе. ' +
            'Щелчок по состоянию или Enter — играть с него.',
        graphLegend: 'В каждом состоянии: сверху — начальный берег, снизу — дальний.',
        unreachable: 'Цель недостижима: все состояния — тупики.',
        graphChart: (states) =>
            `Состояний: ${states.toLocaleString('ru-RU')} — слишком много, чтобы прочесть граф. Столбцы: ` +
            'сколько состояний лежит в стольких-то переправах от начала; серым — тупики.',
        graphUncounted: (limit) => `Состояний больше ${limit.toLocaleString('ru-RU')}: их не сосчитать по слоям.`,
        nodeStart: 'начало', nodeGoal: 'цель', nodeDead: 'тупик: до цели не добраться',
        nodePlay: 'играть с этого положения',
        layerTip: (layer, states, dead) => `Переправ от начала: ${layer}, состояний: ${states}, тупиков: ${dead}`,
    },
    en: {
        title: 'River crossing puzzle solver',
        language: 'Language',
        solve: 'Solve', clear: 'Clear', open: 'Open', save: 'Save',
        share: 'Link to this task', cancel: 'Cancel',
        characters: 'Characters', boat: 'Who may take the boat', rules: 'Rules',
        characterHeaders: ['Name', 'Count'],
        boatHeaders: ['Seat 1', 'Seat 2', 'Seat 3'],
        seat: 'Seat %1',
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
        tooBigForPage: (states, limit, memory, beyond) =>
            `This task has ${beyond ? 'more than ' : ''}${states.toLocaleString('en-US')} states; the page searches at most ` +
            `${limit.toLocaleString('en-US')}, since WebAssembly in a browser has at most ${memory} GiB of memory. ` +
            'Solve it with the Ferrywise desktop program or ferrywise-con.',
        unencodable: (character) =>
            `"${character}" is not in code page 1251, in which tasks are stored.`,
        unencodableCell: (table, row, character) =>
            `${table}, row ${row}: "${character}" is not in code page 1251, in which tasks are stored.`,
        linkCopied: 'The link to this task is in the address bar; copy it and send it.',
        linkDamaged: 'The task link is damaged: the task was not opened.',
        linkTooLong: 'The task is too big for a link: save it to a file instead.',
        openFailed: (name) => `The file "${name}" could not be read.`,
        failed: 'The search ended with an error.',
        picture: 'Save the picture', pictureKey: 'These crossings, a picture each, as SVG (Ctrl+S)',
        print: 'Print…', printKey: 'Print these crossings on A4 sheets (Ctrl+P)',
        play: 'Play', show: 'Show the crossing', graph: 'State graph', close: 'Close',
        crossingTitle: 'Crossing', playTitle: 'Take everybody across yourself',
        startBank: 'Starting bank', farBank: 'Far bank', boatGroup: 'Boat',
        toStart: 'To the start (Home)', back: 'Back (←)', playPause: 'Play and pause (Space)',
        forward: 'Forward (→)', toEnd: 'To the end (End)',
        undo: 'Undo', undoKey: 'Undo the crossing (Ctrl+Z, ←)',
        redo: 'Redo', redoKey: 'Redo the crossing (Ctrl+Y, →)',
        hint: 'Hint', hintKey: 'The best next crossing (H)',
        cross: 'Cross', crossKey: 'Take those in the boat across (Enter)',
        speed: 'Speed:', speedKey: 'Speed of the crossings (+ and −)',
        crossings: (n) => `Crossings: ${n}`,
        token: (name, count, place) => `${name}${count > 1 ? ` ×${count}` : ''}, ${place}`,
        places: ['starting bank', 'in the boat', 'far bank'],
        watchKeys: 'Keys: Space plays and pauses, ← and → step a crossing back and forward, Home and End go to the start and the end, + and − change the speed.',
        playKeys: 'Click the characters or press their digits to put them into the boat or ashore, then click the boat or press Enter to cross. Backspace empties the boat, H gives a hint, ← and → undo and redo a crossing.',
        playKeysMore: '↑ and ↓ choose a character, Space boards it.',
        tooBigToPlay: (states, limit, beyond) =>
            `This task has ${beyond ? 'more than ' : ''}${states.toLocaleString('en-US')} states; the page plays tasks ` +
            `of at most ${limit.toLocaleString('en-US')}.`,
        noHints: (states, limit) =>
            `No hints: this task has ${states.toLocaleString('en-US')} states, and the page gives hints ` +
            `for tasks of at most ${limit.toLocaleString('en-US')} states. The rules are checked as always.`,
        graphTooBig: (states, limit) =>
            `This task has ${states.toLocaleString('en-US')} states; the page draws the graph of tasks of at most ` +
            `${limit.toLocaleString('en-US')}. The solution can still be watched and played.`,
        noTask: 'Fill in the tables: there is no task yet.',
        zoomIn: 'Larger (+)', zoomOut: 'Smaller (−)',
        graphSummary: (states, links) =>
            `States: ${states}, crossings between them: ${links}. A thick frame is the start, a double one the goal, ` +
            'orange the shortest solution, grey the dead ends, a blue ring the position the crossing shows. ' +
            'Click a state or press Enter on it to play from there.',
        graphLegend: 'In each state: the starting bank above, the far bank below.',
        unreachable: 'The goal cannot be reached: every state is a dead end.',
        graphChart: (states) =>
            `States: ${states.toLocaleString('en-US')}, too many to read as a graph. The bars: how many states ` +
            'lie so many crossings from the start; grey the dead ends.',
        graphUncounted: (limit) => `More than ${limit.toLocaleString('en-US')} states: they cannot be counted by layers.`,
        nodeStart: 'start', nodeGoal: 'goal', nodeDead: 'dead end: the goal cannot be reached',
        nodePlay: 'play from this position',
        layerTip: (layer, states, dead) => `Crossings from the start: ${layer}, states: ${states}, dead ends: ${dead}`,
    },
};
