<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source>Решение задач на переправу.</source>
        <translation>River-crossing puzzle solver.</translation>
    </message>
    <message>
        <source>файл</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Файл задачи (*.tsk), который открыть.</source>
        <translation>The task file (*.tsk) to open.</translation>
    </message>
    <message>
        <source>[файл]</source>
        <translation>[file]</translation>
    </message>
</context>
<context>
    <name>LongWork</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Состояний: %1 из %2</source>
        <translation>States: %1 of %2</translation>
    </message>
    <message>
        <source>Переправ: %1, состояний в секунду: %2</source>
        <translation>Crossings: %1, states per second: %2</translation>
    </message>
    <message>
        <source>Прошло: %1</source>
        <translation>Elapsed: %1</translation>
    </message>
</context>
<context>
    <name>TRiverScene</name>
    <message>
        <source>Клавиша %1: посадить в лодку или высадить</source>
        <translation>Key %1: into the boat or out of it</translation>
    </message>
    <message>
        <source>Левый берег</source>
        <translation>Left bank</translation>
    </message>
    <message>
        <source>Правый берег</source>
        <translation>Right bank</translation>
    </message>
    <message>
        <source>Клавиши ↑ и ↓: выбрать персонажа, пробел: посадить в лодку или высадить</source>
        <translation>Keys ↑ and ↓: choose the character, Space: seat it in the boat or take it ashore</translation>
    </message>
</context>
<context>
    <name>TaskSeats</name>
    <message>
        <source>(лодочник)</source>
        <translation>(boatman)</translation>
    </message>
    <message>
        <source>(любой)</source>
        <translation>(any)</translation>
    </message>
</context>
<context>
    <name>TaskText</name>
    <message>
        <source>В файле есть символ %1, которого нет в кодовой странице Windows-1251 файлов задач: задача не открыта.</source>
        <translation>The file holds the character %1, which the Windows-1251 code page of task files does not have: the task was not opened.</translation>
    </message>
    <message>
        <source>Строка %1 файла длиннее %2 байт: задача не открыта.</source>
        <translation>Line %1 of the file is longer than %2 bytes: the task was not opened.</translation>
    </message>
    <message>
        <source>ru_RU</source>
        <comment>locale of numbers</comment>
        <translation>en_US</translation>
    </message>
    <message>
        <source>«%1» (U+%2)</source>
        <translation>“%1” (U+%2)</translation>
    </message>
</context>
<context>
    <name>TaskWarnings</name>
    <message>
        <source>В файле задачи пробел разделяет слова: «%1» не сохранится. Напишите, например, «%2».</source>
        <translation>A blank separates words in a task file: “%1” cannot be saved. Write, for example, “%2”.</translation>
    </message>
    <message>
        <source>Управляющий символ внутри «%1»: такой текст не сохранится в файле задачи. Напишите, например, «%2».</source>
        <translation>A control character inside “%1”: a task file cannot hold such a text. Write, for example, “%2”.</translation>
    </message>
    <message>
        <source>В файле задачи строка, начинающаяся с «#», заканчивает таблицу: «%1» не сохранится.</source>
        <translation>In a task file a line beginning with “#” ends the table: “%1” cannot be saved.</translation>
    </message>
    <message>
        <source>Место, начинающееся с «*», ferrywise-con читает как «(любой)»: «%1» не сохранится.</source>
        <translation>ferrywise-con reads a seat beginning with “*” as “(any)”: “%1” cannot be saved.</translation>
    </message>
    <message>
        <source>Персонажи</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>Кто может управлять лодкой</source>
        <translation>Who may take the boat</translation>
    </message>
    <message>
        <source>Правила</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Строка %1 таблицы «%2»: %3

Задача не сохранена.</source>
        <translation>Row %1 of the table “%2”: %3

The task was not saved.</translation>
    </message>
    <message>
        <source>«%1» — не число: задача считает количество равным 1.</source>
        <translation>“%1” is no number: the task counts 1.</translation>
    </message>
</context>
<context>
    <name>TfrmCrossing</name>
    <message>
        <source>Закончить</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Закончить игру? Сделанные переправы пропадут.</source>
        <translation>End the game? The crossings made will be lost.</translation>
    </message>
    <message>
        <source>Переправа</source>
        <translation>Crossing</translation>
    </message>
    <message>
        <source>К началу (Home)</source>
        <translation>To the start (Home)</translation>
    </message>
    <message>
        <source>Назад (←)</source>
        <translation>Back (←)</translation>
    </message>
    <message>
        <source>Пуск и пауза (пробел)</source>
        <translation>Play and pause (Space)</translation>
    </message>
    <message>
        <source>Вперёд (→)</source>
        <translation>Forward (→)</translation>
    </message>
    <message>
        <source>К концу (End)</source>
        <translation>To the end (End)</translation>
    </message>
    <message>
        <source>Отменить переправу (Ctrl+Z)</source>
        <translation>Undo the crossing (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Вернуть переправу (Ctrl+Y)</source>
        <translation>Redo the crossing (Ctrl+Y)</translation>
    </message>
    <message>
        <source>Вернуть</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Лучшая следующая переправа (H)</source>
        <translation>The best next crossing (H)</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Переправить тех, кто в лодке (Enter)</source>
        <translation>Take those in the boat across (Enter)</translation>
    </message>
    <message>
        <source>Плыть</source>
        <translation>Cross</translation>
    </message>
    <message>
        <source>Скорость:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>Щёлкайте по персонажам или нажимайте их цифры, чтобы посадить их в лодку или высадить, затем по лодке или Enter, чтобы плыть. Backspace высаживает всех, H подсказывает.</source>
        <translation>Click the characters or press their digits to put them in the boat or take them out, then click the boat or press Enter to cross. Backspace takes everyone out, H gives a hint.</translation>
    </message>
    <message>
        <source>Переправьте всех сами</source>
        <translation>Take everyone across yourself</translation>
    </message>
    <message>
        <source>Переправ: %1</source>
        <translation>Crossings: %1</translation>
    </message>
    <message>
        <source>Сохранить картинку…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Эти переправы по картинке на каждую в PDF, SVG или PNG (Ctrl+S)</source>
        <translation>These crossings, a picture each, as PDF, SVG or PNG (Ctrl+S)</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Напечатать эти переправы, сначала посмотрев страницы (Ctrl+P)</source>
        <translation>Print these crossings after a look at the pages (Ctrl+P)</translation>
    </message>
    <message>
        <source>Скорость переправ (+ и −)</source>
        <translation>Crossing speed (+ and −)</translation>
    </message>
    <message>
        <source>↑ и ↓ выбирают персонажа, пробел сажает его.</source>
        <translation>↑ and ↓ choose a character, Space seats it.</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>В таблицах есть изменения, которые не сохранены. Сохранить их?</source>
        <translation>The tables hold changes that are not saved. Save them?</translation>
    </message>
    <message>
        <source>Задача слишком велика</source>
        <translation>The task is too big</translation>
    </message>
    <message>
        <source>Решение задач на переправу</source>
        <translation>River-crossing puzzle solver</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Количество</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Место 1</source>
        <translation>Seat 1</translation>
    </message>
    <message>
        <source>Место 2</source>
        <translation>Seat 2</translation>
    </message>
    <message>
        <source>Место 3</source>
        <translation>Seat 3</translation>
    </message>
    <message>
        <source>Место %1</source>
        <translation>Seat %1</translation>
    </message>
    <message>
        <source>Персонаж 1</source>
        <translation>Character 1</translation>
    </message>
    <message>
        <source>Персонаж 2</source>
        <translation>Character 2</translation>
    </message>
    <message>
        <source>Нейтрализатор</source>
        <translation>Neutralizer</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Персонажи:</source>
        <translation>Characters:</translation>
    </message>
    <message>
        <source>Кто может управлять лодкой:</source>
        <translation>Who may take the boat:</translation>
    </message>
    <message>
        <source>Правила:</source>
        <translation>Rules:</translation>
    </message>
    <message>
        <source>Решить!</source>
        <translation>Solve!</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Задачи (*.tsk);;Все файлы (*)</source>
        <translation>Tasks (*.tsk);;All files (*)</translation>
    </message>
    <message>
        <source>Открыть задачу</source>
        <translation>Open task</translation>
    </message>
    <message>
        <source>Сохранить задачу</source>
        <translation>Save task</translation>
    </message>
    <message>
        <source>Персонажи</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>Кто может управлять лодкой</source>
        <translation>Who may take the boat</translation>
    </message>
    <message>
        <source>Правила</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>В таблице «%1» есть символ %2, которого нет в кодовой странице Windows-1251 файлов задач: %3</source>
        <translation>The table “%1” holds the character %2, which the Windows-1251 code page of task files does not have: %3</translation>
    </message>
    <message>
        <source>задача не сохранена.</source>
        <translation>the task was not saved.</translation>
    </message>
    <message>
        <source>задача не решена.</source>
        <translation>the task was not solved.</translation>
    </message>
    <message>
        <source>Сыграть</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Чтение задачи…</source>
        <translation>Reading the task…</translation>
    </message>
    <message>
        <source>Поиск решения…</source>
        <translation>Searching for a solution…</translation>
    </message>
    <message>
        <source>игра не начата.</source>
        <translation>the game was not started.</translation>
    </message>
    <message>
        <source>В задаче слишком много состояний, чтобы играть в неё вручную.</source>
        <translation>The task has too many states to be played by hand.</translation>
    </message>
    <message>
        <source>Решить задачу</source>
        <translation>Solve the task</translation>
    </message>
    <message>
        <source>Insert: вставить строку
Ctrl+Delete: удалить строку
Ctrl+↑, Ctrl+↓: первая и последняя строка
Esc: вернуть текст ячейки</source>
        <translation>Insert: insert a row
Ctrl+Delete: delete the row
Ctrl+↑, Ctrl+↓: the first and the last row
Esc: bring back the cell&apos;s text</translation>
    </message>
    <message>
        <source>Граф состояний</source>
        <translation>State graph</translation>
    </message>
    <message>
        <source>Переправить всех самому</source>
        <translation>Take everyone across yourself</translation>
    </message>
    <message>
        <source>Очистить таблицы (%1; вернуть их: Ctrl+Z)</source>
        <translation>Clear the tables (%1; bring them back: Ctrl+Z)</translation>
    </message>
</context>
<context>
    <name>TfrmResult</name>
    <message>
        <source>Решение найдено</source>
        <translation>Solution found</translation>
    </message>
    <message>
        <source>Количество ходов: 0</source>
        <translation>Number of crossings: 0</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ход</source>
        <translation>Crossing</translation>
    </message>
    <message>
        <source>Направление</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Персонажи в лодке</source>
        <translation>In the boat</translation>
    </message>
    <message>
        <source>&amp;Показать</source>
        <translation>&amp;Show</translation>
    </message>
    <message>
        <source>Граф состояний</source>
        <translation>State graph</translation>
    </message>
    <message>
        <source>Все положения, которых можно достичь, и переправы между ними (Ctrl+G)</source>
        <translation>Every position that can be reached, and the crossings between them (Ctrl+G)</translation>
    </message>
    <message>
        <source>Сохранить картинку…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Решение по картинке на переправу в PDF, SVG или PNG (Ctrl+S)</source>
        <translation>The solution, a picture per crossing, as PDF, SVG or PNG (Ctrl+S)</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Напечатать решение, сначала посмотрев страницы (Ctrl+P)</source>
        <translation>Print the solution after a look at the pages (Ctrl+P)</translation>
    </message>
    <message>
        <source>Показать переправу на реке (Enter, Alt+П)</source>
        <translation>Show the crossing on the river (Enter, Alt+S)</translation>
    </message>
    <message>
        <source>Закрыть (Esc)</source>
        <translation>Close (Esc)</translation>
    </message>
</context>
<context>
    <name>TfrmStateGraph</name>
    <message>
        <source>Граф состояний</source>
        <translation>State graph</translation>
    </message>
    <message>
        <source>Подсчёт состояний…</source>
        <translation>Counting the states…</translation>
    </message>
    <message>
        <source>Начальный берег: %1
Дальний берег: %2
Переправ от начала: %3</source>
        <translation>Starting bank: %1
Far bank: %2
Crossings from the start: %3</translation>
    </message>
    <message>
        <source>Начало</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Цель</source>
        <translation>Goal</translation>
    </message>
    <message>
        <source>Тупик: до цели не добраться</source>
        <translation>Dead end: the goal cannot be reached</translation>
    </message>
    <message>
        <source>Крупнее (Ctrl++, колесо мыши)</source>
        <translation>Zoom in (Ctrl++, mouse wheel)</translation>
    </message>
    <message>
        <source>Мельче (Ctrl+−, колесо мыши)</source>
        <translation>Zoom out (Ctrl+−, mouse wheel)</translation>
    </message>
    <message>
        <source>Целиком</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Показать весь граф (Ctrl+0)</source>
        <translation>Show the whole graph (Ctrl+0)</translation>
    </message>
    <message>
        <source>Сохранить рисунок…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Сохранить рисунок в SVG или PNG (Ctrl+S)</source>
        <translation>Save the picture as SVG or PNG (Ctrl+S)</translation>
    </message>
    <message>
        <source>Сохранить рисунок графа</source>
        <translation>Save the graph’s picture</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg);;Рисунок PNG (*.png)</source>
        <translation>SVG picture (*.svg);;PNG picture (*.png)</translation>
    </message>
    <message>
        <source>лодка</source>
        <translation>boat</translation>
    </message>
    <message>
        <source>В лодке: %1</source>
        <translation>In the boat: %1</translation>
    </message>
    <message>
        <source>Состояний: %1, переправ между ними: %2. Толстая рамка — начало, двойная — цель, оранжевым — кратчайшее решение, серым — тупики. Щелчок по состоянию — играть с него.</source>
        <translation>States: %1, crossings between them: %2. Thick frame: the start; double frame: the goal; orange: the shortest solution; grey: dead ends. Click a state to play from it.</translation>
    </message>
    <message>
        <source>Цель недостижима: все состояния — тупики.</source>
        <translation>The goal cannot be reached: every state is a dead end.</translation>
    </message>
    <message>
        <source>Состояний больше %1: их не сосчитать по слоям.</source>
        <translation>More than %1 states: too many to count by layer.</translation>
    </message>
    <message>
        <source>Состояний: %1 — слишком много, чтобы прочесть граф. Столбцы: сколько состояний лежит в стольких-то переправах от начала; серым — тупики.</source>
        <translation>States: %1, too many to read as a graph. The bars: how many states lie so many crossings from the start; grey: dead ends.</translation>
    </message>
    <message>
        <source>Переправ от начала: %1
Состояний: %2
Тупиков: %3</source>
        <translation>Crossings from the start: %1
States: %2
Dead ends: %3</translation>
    </message>
    <message>
        <source>переправ от начала</source>
        <translation>crossings from the start</translation>
    </message>
    <message>
        <source>Рисунок не сохранён</source>
        <translation>Picture not saved</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1». Выберите имя с расширением .svg или .png в папке, куда можно писать.</source>
        <translation>Could not write the file “%1”. Choose a name ending in .svg or .png in a folder you may write to.</translation>
    </message>
    <message>
        <source>Щелчок или Enter: играть с этого положения</source>
        <translation>Click or Enter: play from this position</translation>
    </message>
    <message>
        <source>Стрелки: выбрать состояние, Enter: играть с него</source>
        <translation>Arrows: choose a state, Enter: play from it</translation>
    </message>
    <message>
        <source>В каждом состоянии: сверху — начальный берег, снизу — дальний.</source>
        <translation>In every state: the starting bank above, the far bank below.</translation>
    </message>
</context>
<context>
    <name>TStoryboard</name>
    <message>
        <source>Печать решения</source>
        <translation>Print the solution</translation>
    </message>
    <message>
        <source>Сохранить картинку</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf);;Рисунок SVG (*.svg);;Рисунок PNG (*.png)</source>
        <translation>PDF document (*.pdf);;SVG picture (*.svg);;PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Картинка не сохранена</source>
        <translation>Picture not saved</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1». Выберите имя с расширением .pdf, .svg или .png в папке, куда можно писать.</source>
        <translation>Could not write the file “%1”. Choose a name ending in .pdf, .svg or .png in a folder you may write to.</translation>
    </message>
    <message>
        <source>Следующие страницы картинки пишутся в файлы рядом с ней, и такие файлы уже есть: %1. Заменить их?</source>
        <translation>The picture’s further pages go into files beside it, and these files already exist: %1. Replace them?</translation>
    </message>
    <message>
        <source>Заменить</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Решение не напечатано</source>
        <translation>Solution not printed</translation>
    </message>
    <message>
        <source>Не удалось напечатать решение на принтере «%1».</source>
        <translation>Could not print the solution on the printer “%1”.</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1». Выберите файл в папке, куда можно писать, на диске, где есть место.</source>
        <translation>Could not write the file “%1”. Choose a file in a folder you may write to, on a disk with room to spare.</translation>
    </message>
</context>
</TS>
