#pragma once
// The double-line box-drawing characters of the screen's code page (437), for frames and the
// lines that divide them.
namespace fl {

inline constexpr char kBoxHorizontal = char(205);   // ═
inline constexpr char kBoxVertical = char(186);     // ║
inline constexpr char kBoxTopLeft = char(201);      // ╔
inline constexpr char kBoxTopRight = char(187);     // ╗
inline constexpr char kBoxBottomRight = char(188);  // ╝
inline constexpr char kBoxBottomLeft = char(200);   // ╚
inline constexpr char kBoxJoinDown = char(203);     // ╦ a dividing line leaves a top edge
inline constexpr char kBoxJoinUp = char(202);       // ╩ ... and meets a bottom edge
inline constexpr char kBoxCross = char(206);        // ╬

}  // namespace fl
