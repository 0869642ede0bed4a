/*
 * Makes the glow in three full-size quad passes: scene to a quarter-size texture, quarter to an
 * eighth, then scene plus both glows to framebuffer 0. Make checks the renderer, loads the GL
 * entry points through SDL and builds the three programs; Bloom then does one frame, letting
 * Resize rebuild the two glow targets when the size changes. The entry points, object names and
 * current size live in Gl, whose context is the SDL renderer's own, so Bloom flushes the renderer
 * first and restores the state it changed afterwards. In the web build Make returns nullptr with a
 * reason, and the other methods are stubs.
 */
#include "platform/render/GlPost.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

#if !defined(__EMSCRIPTEN__)
#include <SDL2/SDL_opengl.h>
#endif

namespace platform {

#if defined(__EMSCRIPTEN__)

// The web build's renderer is WebGL ("opengles2"): the fixed passes draw the bloom there.
struct GlPost::Gl {};
// Constructor and destructor are defined here, after Gl, because unique_ptr cannot delete an
// incomplete type and the header only declares Gl.
GlPost::GlPost() = default;
GlPost::~GlPost() = default;
// Returning nullptr tells the caller to take its fallback, and since the constructor is private no
// GlPost object comes into being in this build.
std::unique_ptr<GlPost> GlPost::Make(SDL_Renderer*, SDL_Texture*, std::string* why) {
  if (why) *why = "no desktop OpenGL in the web build";
  return nullptr;
}
bool GlPost::Bloom(SDL_Texture*, int, int, std::string* why) {
  if (why) *why = "no desktop OpenGL in the web build";
  return false;
}
bool GlPost::Resize(int, int, std::string*) { return false; }

#else

namespace {

// Every entry point used, loaded through SDL (nothing is linked).
#define SILKLOOP_GL_FUNCTIONS(X)                           \
  X(PFNGLGETERRORPROC_, glGetError)                        \
  X(PFNGLGETINTEGERVPROC_, glGetIntegerv)                  \
  X(PFNGLENABLEPROC_, glEnable)                            \
  X(PFNGLDISABLEPROC_, glDisable)                          \
  X(PFNGLVIEWPORTPROC_, glViewport)                        \
  X(PFNGLPUSHATTRIBPROC_, glPushAttrib)                    \
  X(PFNGLPOPATTRIBPROC_, glPopAttrib)                      \
  X(PFNGLPUSHCLIENTATTRIBPROC_, glPushClientAttrib)        \
  X(PFNGLPOPCLIENTATTRIBPROC_, glPopClientAttrib)          \
  X(PFNGLGENTEXTURESPROC_, glGenTextures)                  \
  X(PFNGLDELETETEXTURESPROC_, glDeleteTextures)            \
  X(PFNGLBINDTEXTUREPROC_, glBindTexture)                  \
  X(PFNGLTEXIMAGE2DPROC_, glTexImage2D)                    \
  X(PFNGLTEXPARAMETERIPROC_, glTexParameteri)              \
  X(PFNGLBEGINPROC_, glBegin)                              \
  X(PFNGLENDPROC_, glEnd)                                  \
  X(PFNGLVERTEX2FPROC_, glVertex2f)                        \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture)               \
  X(PFNGLCREATESHADERPROC, glCreateShader)                 \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                 \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)               \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                   \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)         \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                 \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)               \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                 \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                   \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                 \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)       \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)               \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                     \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)     \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                       \
  X(PFNGLUNIFORM1FPROC, glUniform1f)                       \
  X(PFNGLUNIFORM2FPROC, glUniform2f)                       \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)           \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)     \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)           \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D) \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)

// GL 1.x has no pointer types in the headers: ours.
using PFNGLGETERRORPROC_ = GLenum(APIENTRY*)();
using PFNGLGETINTEGERVPROC_ = void(APIENTRY*)(GLenum, GLint*);
using PFNGLENABLEPROC_ = void(APIENTRY*)(GLenum);
using PFNGLDISABLEPROC_ = void(APIENTRY*)(GLenum);
using PFNGLVIEWPORTPROC_ = void(APIENTRY*)(GLint, GLint, GLsizei, GLsizei);
using PFNGLPUSHATTRIBPROC_ = void(APIENTRY*)(GLbitfield);
using PFNGLPOPATTRIBPROC_ = void(APIENTRY*)();
using PFNGLPUSHCLIENTATTRIBPROC_ = void(APIENTRY*)(GLbitfield);
using PFNGLPOPCLIENTATTRIBPROC_ = void(APIENTRY*)();
using PFNGLGENTEXTURESPROC_ = void(APIENTRY*)(GLsizei, GLuint*);
using PFNGLDELETETEXTURESPROC_ = void(APIENTRY*)(GLsizei, const GLuint*);
using PFNGLBINDTEXTUREPROC_ = void(APIENTRY*)(GLenum, GLuint);
using PFNGLTEXIMAGE2DPROC_ = void(APIENTRY*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                                             const void*);
using PFNGLTEXPARAMETERIPROC_ = void(APIENTRY*)(GLenum, GLenum, GLint);
using PFNGLBEGINPROC_ = void(APIENTRY*)(GLenum);
using PFNGLENDPROC_ = void(APIENTRY*)();
using PFNGLVERTEX2FPROC_ = void(APIENTRY*)(GLfloat, GLfloat);

// A full-output quad; `flip` -1 turns the picture over for the window's framebuffer, whose
// rows run bottom up (textures of the renderer, and ours, keep the picture's top in row 0).
const char* kVertex = R"(#version 110
uniform float flip;
varying vec2 uv;
void main() {
  uv = vec2(gl_Vertex.x * 0.5 + 0.5, gl_Vertex.y * flip * 0.5 + 0.5);
  gl_Position = vec4(gl_Vertex.xy, 0.0, 1.0);
}
)";

// The quarter-size glow straight from the world: the half-size bright texels (the world's 2 x 2
// average, each channel to the fourth power) that a smooth halving would read, mixed as it
// would mix them.
const char* kQuarter = R"(#version 110
uniform sampler2D scene;
uniform vec2 sceneScale;
uniform vec2 brightSize;
varying vec2 uv;
vec3 bright(vec2 b) {
  b = clamp(b, vec2(0.0), brightSize - 1.0);
  vec3 c = texture2D(scene, (b + 0.5) / brightSize * sceneScale).rgb;
  c *= c;
  return c * c;
}
void main() {
  vec2 p = uv * brightSize - 0.5;
  vec2 b = floor(p);
  vec2 f = p - b;
  vec3 top = mix(bright(b), bright(b + vec2(1.0, 0.0)), f.x);
  vec3 bottom = mix(bright(b + vec2(0.0, 1.0)), bright(b + vec2(1.0, 1.0)), f.x);
  gl_FragColor = vec4(mix(top, bottom, f.y), 1.0);
}
)";

// Run from the quarter texture into a target of half its size, so with even sizes each pixel
// centre falls where four source texels meet, and the linear filter returns their average. For a
// 1920 pixel wide output that is 480 texels read into 240.
const char* kCopy = R"(#version 110
uniform sampler2D source;
varying vec2 uv;
void main() { gl_FragColor = texture2D(source, uv); }
)";

// The world read texel for texel where the GL has texelFetch (GLSL 1.30; a smooth read of every
// pixel costs a software GL a good part of the pass), smoothly where not. The window's rows run
// bottom up, the scene's top down.
const char* kComposite = R"(#version 130
uniform sampler2D scene;
uniform sampler2D quarter;
uniform sampler2D eighth;
uniform float sceneRows;
varying vec2 uv;
void main() {
  vec4 world = texelFetch(scene, ivec2(int(gl_FragCoord.x), int(sceneRows - gl_FragCoord.y)), 0);
  vec3 glow = texture2D(quarter, uv).rgb + texture2D(eighth, uv).rgb;
  gl_FragColor = vec4(min(world.rgb + glow, 1.0), world.a);
}
)";

// Tried when the GLSL 1.30 form does not build. The scene may fill only part of its GL texture,
// hence `sceneScale` on its coordinates; the glow textures are filled whole and take `uv` as it
// is.
const char* kCompositeSmooth = R"(#version 110
uniform sampler2D scene;
uniform sampler2D quarter;
uniform sampler2D eighth;
uniform vec2 sceneScale;
varying vec2 uv;
void main() {
  vec4 world = texture2D(scene, uv * sceneScale);
  vec3 glow = texture2D(quarter, uv).rgb + texture2D(eighth, uv).rgb;
  gl_FragColor = vec4(min(world.rgb + glow, 1.0), world.a);
}
)";

}  // namespace

// The members carry the names of the GL functions, so a call such as glEnable inside these methods
// goes through the loaded pointer and needs no linked GL library. The pointers are null until Load
// succeeds, so no other method may run before it.
struct GlPost::Gl {
#define SILKLOOP_GL_MEMBER(type, name) type name = nullptr;
  SILKLOOP_GL_FUNCTIONS(SILKLOOP_GL_MEMBER)
#undef SILKLOOP_GL_MEMBER

  SDL_Renderer* renderer = nullptr;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // GL never hands out 0 for a program, texture or framebuffer that it made, so 0 means "not made"
  // in these fields and the clean-up code skips it.
  GLuint quarterProgram = 0, copyProgram = 0, compositeProgram = 0;
  // -1 is GL's answer for a uniform the program does not have. Each composite form has just one of
  // `sceneScale` and `sceneRows`, so the other stays at -1 and Bloom leaves it alone.
  GLint quarterSceneScale = -1, quarterBrightSize = -1, compositeSceneScale = -1, compositeSceneRows = -1;
  GLuint quarterTexture = 0, eighthTexture = 0;
  GLuint quarterFbo = 0, eighthFbo = 0;
  int width = 0, height = 0;

  /// `f` from SDL under `name` (or its EXT name); false with `why` set where there is none.
  template <typename F>
  static bool Fetch(F& f, const char* name, std::string* why) {
    f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    // Drivers that offer framebuffer objects only as an extension export names such as
    // glGenFramebuffersEXT, which take the same arguments.
    if (!f) f = reinterpret_cast<F>(SDL_GL_GetProcAddress((std::string(name) + "EXT").c_str()));
    if (!f) *why = std::string("no ") + name;
    return f != nullptr;
  }

  // Needs a current GL context, as entry points are looked up for that context. Stops at the first
  // name not found, so `why` names that one and later pointers stay null.
  bool Load(std::string* why) {
#define SILKLOOP_GL_LOAD(type, name) \
  if (!Fetch((name), #name, why)) return false;
    SILKLOOP_GL_FUNCTIONS(SILKLOOP_GL_LOAD)
#undef SILKLOOP_GL_LOAD
    return true;
  }

  // Returns a shader the caller must delete, or 0 after deleting it here. `why` is written without
  // a null check, here and in the other helpers; Make and Bloom put a scratch string in place of a
  // null one.
  GLuint Shader(GLenum type, const char* source, std::string* why) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[512] = {};
      glGetShaderInfoLog(s, sizeof log, nullptr, log);
      *why = std::string("shader does not compile: ") + log;
      glDeleteShader(s);
      return 0;
    }
    return s;
  }

  /// The program of the shared vertex shader and `fragment`, its samplers on units 0, 1, 2 in
  /// the order named and its `flip` set; 0 with `why` set on failure.
  GLuint Program(const char* fragment, std::initializer_list<const char*> samplers, float flip, std::string* why) {
    GLuint vs = Shader(GL_VERTEX_SHADER, kVertex, why);
    if (!vs) return 0;
    GLuint fs = Shader(GL_FRAGMENT_SHADER, fragment, why);
    if (!fs) {
      glDeleteShader(vs);
      return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // A shader attached to a program is only marked for deletion, and GL frees it together with
    // the program. Deleting both here leaves the program name as the one thing to keep, whether or
    // not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[512] = {};
      glGetProgramInfoLog(p, sizeof log, nullptr, log);
      *why = std::string("shaders do not link: ") + log;
      glDeleteProgram(p);
      return 0;
    }
    // glUniform calls act on the program in use, so it has to be selected before its samplers are
    // set. It stays selected on return; Make puts the renderer's program back once all are built.
    glUseProgram(p);
    int unit = 0;
    // The list order fixes the texture units: for the composite, scene is 0, quarter 1 and eighth
    // 2, which Bloom's glActiveTexture calls must match.
    for (const char* name : samplers) glUniform1i(glGetUniformLocation(p, name), unit++);
    glUniform1f(glGetUniformLocation(p, "flip"), flip);
    return p;
  }

  // Names are zeroed as they are deleted, so a second call does nothing and a half-built pair can
  // be passed in. Zeroing the size makes the next Resize build again.
  void DeleteTargets() {
    for (GLuint* f : {&quarterFbo, &eighthFbo})
      if (*f) glDeleteFramebuffers(1, f), *f = 0;
    for (GLuint* t : {&quarterTexture, &eighthTexture})
      if (*t) glDeleteTextures(1, t), *t = 0;
    width = height = 0;
  }

  /// One smoothly filtered colour target of `w` x `h` and its framebuffer.
  bool Target(GLuint& texture, GLuint& fbo, int w, int h, std::string* why) {
    // Leaves its texture and framebuffer bound, so the caller must save and restore those
    // bindings. On failure both names stay in the caller's variables for DeleteTargets to free.
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL's default minifying filter expects mipmaps, and with only level 0 present the texture
    // would count as incomplete. Clamping at the edges keeps glow from one side of the picture
    // from bleeding in at the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      *why = "framebuffer not complete";
      return false;
    }
    return true;
  }

  // The corners are already in clip space and the vertex shader applies no matrix, so whatever
  // projection the renderer has set does not matter. The viewport alone decides how many pixels
  // are covered.
  void Quad() {
    glBegin(GL_TRIANGLE_STRIP);
    glVertex2f(-1.0f, -1.0f);
    glVertex2f(1.0f, -1.0f);
    glVertex2f(-1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glEnd();
  }
};

GlPost::GlPost() : gl_(std::make_unique<Gl>()) {}

// GL names can only be deleted with their own context current, so the object must go before the
// renderer does. A null context means Make gave up before creating anything, and no entry point
// may be called then.
GlPost::~GlPost() {
  if (!gl_ || !gl_->context) return;
  // The renderer's context, should another one have become current since.
  if (SDL_GL_GetCurrentContext() != gl_->context && SDL_GL_MakeCurrent(gl_->window, gl_->context) != 0) return;
  GLint program = 0;
  gl_->glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  gl_->DeleteTargets();
  for (GLuint p : {gl_->quarterProgram, gl_->copyProgram, gl_->compositeProgram}) {
    // GL keeps a program alive while it is in use, so it is deselected first and the deletion
    // takes effect at once.
    if (p && static_cast<GLint>(p) == program) gl_->glUseProgram(0);
    if (p) gl_->glDeleteProgram(p);
  }
}

// The steps depend on each other: the bind makes the context current, the context allows Load, and
// Load allows the programs. Any early return destroys `post`, whose destructor deletes the
// programs built so far. Success is told by the pointer alone, as `why` can still hold the message
// of the first composite form when the second one built.
std::unique_ptr<GlPost> GlPost::Make(SDL_Renderer* renderer, SDL_Texture* probe, std::string* why) {
  std::string scratch;
  if (!why) why = &scratch;
  SDL_RendererInfo info;
  if (!renderer || !probe || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
      std::string(info.name) != "opengl") {
    *why = "not the OpenGL renderer";
    return nullptr;
  }
  std::unique_ptr<GlPost> post(new GlPost());
  Gl& gl = *post->gl_;
  gl.renderer = renderer;
  // Sends the drawing the renderer has queued to GL before its state is touched from outside.
  SDL_RenderFlush(renderer);
  // Binding one of the renderer's textures makes its context current.
  if (SDL_GL_BindTexture(probe, nullptr, nullptr) != 0) {
    *why = std::string("cannot bind a renderer texture: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_UnbindTexture(probe);
  gl.window = SDL_RenderGetWindow(renderer);
  gl.context = SDL_GL_GetCurrentContext();
  if (!gl.window || !gl.context) {
    *why = "no current GL context";
    return nullptr;
  }
  if (!gl.Load(why)) {
    // With a null context the destructor returns at once; otherwise it would call through entry
    // points that may still be null.
    gl.context = nullptr;  // nothing made, nothing to delete
    return nullptr;
  }
  // Errors left over from earlier calls are read away, so that the check at the end reports only
  // what happened in between.
  while (gl.glGetError() != GL_NO_ERROR) {
  }
  GLint program = 0;
  gl.glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  // Each program is tried only if the one before it was built, so a non-zero `compositeProgram`
  // proves that all three exist.
  gl.quarterProgram = gl.Program(kQuarter, {"scene"}, 1.0f, why);
  if (gl.quarterProgram) gl.copyProgram = gl.Program(kCopy, {"source"}, 1.0f, why);
  if (gl.copyProgram) {
    gl.compositeProgram = gl.Program(kComposite, {"scene", "quarter", "eighth"}, -1.0f, why);
    if (!gl.compositeProgram)
      gl.compositeProgram = gl.Program(kCompositeSmooth, {"scene", "quarter", "eighth"}, -1.0f, why);
  }
  gl.glUseProgram(static_cast<GLuint>(program));
  if (!gl.compositeProgram) return nullptr;
  gl.quarterSceneScale = gl.glGetUniformLocation(gl.quarterProgram, "sceneScale");
  gl.quarterBrightSize = gl.glGetUniformLocation(gl.quarterProgram, "brightSize");
  gl.compositeSceneScale = gl.glGetUniformLocation(gl.compositeProgram, "sceneScale");
  gl.compositeSceneRows = gl.glGetUniformLocation(gl.compositeProgram, "sceneRows");
  if (GLenum e = gl.glGetError(); e != GL_NO_ERROR) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", e);
    *why = std::string("GL error ") + code + " setting up the shaders";
    return nullptr;
  }
  return post;
}

// For 1920 x 1080 the targets are 480 x 270 and 240 x 135; the floor of 1 keeps tiny outputs
// valid, as 3 >> 2 would give 0. The size is recorded only after both targets are complete, so a
// failed attempt is made again on the next call. It changes texture and framebuffer bindings,
// which is why Bloom calls it after saving the state.
bool GlPost::Resize(int width, int height, std::string* why) {
  Gl& gl = *gl_;
  if (width == gl.width && height == gl.height && gl.quarterFbo) return true;
  gl.DeleteTargets();
  if (!gl.Target(gl.quarterTexture, gl.quarterFbo, std::max(width >> 2, 1), std::max(height >> 2, 1), why) ||
      !gl.Target(gl.eighthTexture, gl.eighthFbo, std::max(width >> 3, 1), std::max(height >> 3, 1), why)) {
    gl.DeleteTargets();
    return false;
  }
  gl.width = width;
  gl.height = height;
  return true;
}

bool GlPost::Bloom(SDL_Texture* scene, int width, int height, std::string* why) {
  std::string scratch;
  if (!why) why = &scratch;
  Gl& gl = *gl_;
  SDL_RenderFlush(gl.renderer);
  // The scene's GL name and the share of its GL texture that it fills, through the renderer
  // (which also makes its context current); then unbound again, so the renderer's cache reads
  // "nothing bound", as GL does.
  float texW = 1.0f, texH = 1.0f;
  if (SDL_GL_BindTexture(scene, &texW, &texH) != 0) {
    *why = std::string("cannot bind the scene: ") + SDL_GetError();
    return false;
  }
  GLint sceneName = 0, framebuffer = 0, program = 0;
  gl.glGetIntegerv(GL_TEXTURE_BINDING_2D, &sceneName);
  SDL_GL_UnbindTexture(scene);
  // Rectangle textures are addressed in pixels, so SDL reports sizes above 1 for them and the 2D
  // binding reads 0. The shaders sample with sampler2D and coordinates from 0 to 1, which cannot
  // read those.
  if (sceneName == 0 || texW > 1.0f || texH > 1.0f) {
    *why = "the renderer's textures are not 2D textures";
    return false;
  }
  while (gl.glGetError() != GL_NO_ERROR) {
  }
  gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  // The last pass draws to framebuffer 0, which must therefore be the target the renderer is using
  // now.
  if (framebuffer != 0) {
    *why = "the renderer's target is not the window";
    return false;
  }
  gl.glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  // The attribute stack covers the enables, viewport, active unit and texture bindings, but not
  // the program or the framebuffer; those are read above and put back by hand. From here on there
  // is no early return, since both stacks have to be popped even when Resize fails.
  gl.glPushAttrib(GL_ALL_ATTRIB_BITS);
  gl.glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  bool ok = Resize(width, height, why);
  if (ok) {
    // Each pass must overwrite its whole target: blending would mix in old contents, the scissor
    // would cut the quad to the renderer's clip, and the alpha test could drop pixels of low
    // alpha.
    for (GLenum cap : {GL_BLEND, GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_CULL_FACE, GL_ALPHA_TEST})
      gl.glDisable(cap);
    const int qw = std::max(width >> 2, 1), qh = std::max(height >> 2, 1);
    const int ew = std::max(width >> 3, 1), eh = std::max(height >> 3, 1);
    gl.glActiveTexture(GL_TEXTURE0);

    gl.glBindFramebuffer(GL_FRAMEBUFFER, gl.quarterFbo);
    gl.glViewport(0, 0, qw, qh);
    gl.glUseProgram(gl.quarterProgram);
    gl.glUniform2f(gl.quarterSceneScale, texW, texH);
    // The size of the half-size picture the shader imagines. At 1920 wide it is 960, and quarter
    // pixel 0 gives p = 0.5 / 480 * 960 - 0.5 = 0.5, an even mix of bright texels 0 and 1.
    gl.glUniform2f(gl.quarterBrightSize, static_cast<float>(std::max(width >> 1, 1)),
                   static_cast<float>(std::max(height >> 1, 1)));
    gl.glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(sceneName));
    gl.Quad();

    // The quarter texture must be finished and no longer the draw target before it is read,
    // because sampling a texture that is being drawn to is undefined in GL.
    gl.glBindFramebuffer(GL_FRAMEBUFFER, gl.eighthFbo);
    gl.glViewport(0, 0, ew, eh);
    gl.glUseProgram(gl.copyProgram);
    gl.glBindTexture(GL_TEXTURE_2D, gl.quarterTexture);
    gl.Quad();

    gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.glViewport(0, 0, width, height);
    gl.glUseProgram(gl.compositeProgram);
    if (gl.compositeSceneScale >= 0) gl.glUniform2f(gl.compositeSceneScale, texW, texH);  // the smooth form
    // The shader subtracts the window row from this to turn the picture over: with 1080 rows the
    // bottom pixel has y = 0.5, and int(1080 - 0.5) = 1079 is the scene's last row.
    if (gl.compositeSceneRows >= 0) gl.glUniform1f(gl.compositeSceneRows, static_cast<float>(height));
    gl.glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(sceneName));
    gl.glActiveTexture(GL_TEXTURE1);
    gl.glBindTexture(GL_TEXTURE_2D, gl.quarterTexture);
    gl.glActiveTexture(GL_TEXTURE2);
    gl.glBindTexture(GL_TEXTURE_2D, gl.eighthTexture);
    gl.Quad();
  }
  gl.glPopClientAttrib();
  gl.glPopAttrib();
  gl.glUseProgram(static_cast<GLuint>(program));
  gl.glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  // Checked after the restore, so errors from putting the state back count too. When Resize
  // failed, `ok` is already false and its message in `why` is kept.
  if (GLenum e = gl.glGetError(); ok && e != GL_NO_ERROR) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", e);
    *why = std::string("GL error ") + code + " in the bloom";
    ok = false;
  }
  return ok;
}

#endif

}  // namespace platform
